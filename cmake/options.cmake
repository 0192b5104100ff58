# Every option of the build, with its help text, in one place. A wrong
# value stops the configuration here rather than halfway through the build.

# Each group is a function, so that the working values of the defaults stay
# here and only the options themselves, in the cache, reach the folders.

# What the reader carries. A publisher points these at their own files.
function(doxview_publisher_options)
  set(DOXVIEW_DOCUMENT "${PROJECT_SOURCE_DIR}/data/manual.txt"
      CACHE FILEPATH "UTF-8 text file built into the reader as its document")
  set(DOXVIEW_CHOOSER_PICTURE "${PROJECT_SOURCE_DIR}/data/chooser.ans"
      CACHE FILEPATH "ANSI art shown on the start screen")
  set(DOXVIEW_CLOSING_PICTURE "${PROJECT_SOURCE_DIR}/data/closing.ans"
      CACHE FILEPATH "ANSI art shown when the reader closes")
  option(DOXVIEW_FIT "Fit the document to the reader (wrap long lines, look-alikes for missing characters) and cut pictures wider than the screen, instead of refusing them" OFF)
  set(DOXVIEW_ENCODING "utf-8" CACHE STRING
      "Encoding of the document: utf-8, cp437, cp1252, latin1 or latin9")
  set_property(CACHE DOXVIEW_ENCODING PROPERTY STRINGS utf-8 cp437 cp1252 latin1 latin9)
  if(NOT DOXVIEW_ENCODING MATCHES "^(utf-8|cp437|cp1252|latin1|latin9)$")
    message(FATAL_ERROR
            "DOXVIEW_ENCODING: ${DOXVIEW_ENCODING} is not utf-8, cp437, cp1252, latin1 or latin9")
  endif()
  foreach(input IN ITEMS DOXVIEW_DOCUMENT DOXVIEW_CHOOSER_PICTURE DOXVIEW_CLOSING_PICTURE)
    if(NOT EXISTS "${${input}}")
      message(FATAL_ERROR "${input}: ${${input}} does not exist")
    elseif(IS_DIRECTORY "${${input}}")
      message(FATAL_ERROR "${input}: ${${input}} is a directory, not a file")
    endif()
  endforeach()
endfunction()

# How the build is made.
function(doxview_build_options)
  # The native half of a cross build: the build-time tools and nothing else.
  option(DOXVIEW_TOOLS_ONLY "Build only the build-time tools" OFF)

  option(DOXVIEW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
  # A fully static reader needs nothing from the machine it is copied to, not
  # even a C library of some version. The sanitizers' runtimes cannot be linked
  # statically, and a machine without the C library's static archive cannot
  # link it: there the reader needs only the C library.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("int main() {}" DOXVIEW_STATIC_LINK_WORKS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  set(static_by_default OFF)
  if(DOXVIEW_STATIC_LINK_WORKS AND NOT DOXVIEW_SANITIZE AND NOT EMSCRIPTEN)
    set(static_by_default ON)
  endif()
  option(DOXVIEW_STATIC "Link the reader fully static" ${static_by_default})
  if(DOXVIEW_STATIC AND DOXVIEW_SANITIZE)
    message(FATAL_ERROR "DOXVIEW_STATIC and DOXVIEW_SANITIZE exclude each other")
  endif()

  # The first build makes the reader alone; the tests, which need GoogleTest
  # and libvterm, are built when asked for, as tests/run.sh does.
  option(DOXVIEW_TESTS "Build the tests (needs GoogleTest and libvterm)" OFF)
  option(DOXVIEW_BENCH "Build the benchmark against less (bench/run.sh); needs the tests" OFF)
  option(DOXVIEW_FUZZ "Build the fuzz targets; needs clang (fuzz/run.sh)" OFF)
endfunction()

# The tests' own options, asked only of a build with tests, so that their
# defaults are found on the machine that runs them.
function(doxview_test_options)
  # The real-terminal runs start the release files too, given their folder.
  set(DOXVIEW_RELEASE_DIR "" CACHE PATH
      "The dist/ of packaging/release.sh, whose executables the real-terminal tests run too")

  # The Windows reader, cross-built with MinGW-w64 and run under Wine.
  find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
  find_program(WINE NAMES wine64 wine PATHS /usr/lib/wine)
  find_program(WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
  find_program(WINEBOOT wineboot)
  set(windows_by_default OFF)
  if(MINGW_CXX AND WINE AND WINESERVER AND WINEBOOT AND NOT DOXVIEW_SANITIZE)
    set(windows_by_default ON)
  endif()
  option(DOXVIEW_WINDOWS_TESTS "Cross-build the Windows reader and test it under Wine"
         ${windows_by_default})
  set(DOXVIEW_WINDOWS_READER "" CACHE FILEPATH
      "A Windows reader to test instead of one cross-built here (dist/doxview-windows-x86_64.exe)")
  set(DOXVIEW_WINDOWS_PACK_TOOL "" CACHE FILEPATH
      "A Windows packer to test instead of one cross-built here (dist/doxview-pack-windows-x86_64.exe)")

  # The web reader in headless Chromium, driven by Debian's Python with
  # Debian's websocket module.
  find_program(CHROMIUM chromium)
  find_program(EM_CXX em++)
  find_program(DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  set(websocket_found OFF)
  if(DEBIAN_PYTHON)
    execute_process(COMMAND "${DEBIAN_PYTHON}" -c "import websocket" RESULT_VARIABLE no_websocket
                    OUTPUT_QUIET ERROR_QUIET)
    if(no_websocket EQUAL 0)
      set(websocket_found ON)
    endif()
  endif()
  set(DOXVIEW_WEBSOCKET_FOUND ${websocket_found} CACHE INTERNAL
      "Debian's Python has the websocket module the web tests drive the browser with")
  set(web_by_default OFF)
  if(CHROMIUM AND EM_CXX AND websocket_found AND NOT DOXVIEW_SANITIZE)
    set(web_by_default ON)
  endif()
  option(DOXVIEW_WEB_TESTS "Build the web reader and test it in headless Chromium" ${web_by_default})
  set(DOXVIEW_WEB_PAGE "" CACHE FILEPATH
      "A web reader to test instead of one built here (dist/doxview.html)")
endfunction()

doxview_publisher_options()
doxview_build_options()
if(DOXVIEW_TESTS)
  doxview_test_options()
endif()
