# Which room of the house may include which. Every file under src/, tools/
# and tests/ belongs to one room, found from its path; each quoted include
# names a header of a room, found from the include's first folders. An
# include of a room not listed as the file's own or beneath it stops the
# build. So does a test for the platform (#ifdef _WIN32 and the like)
# outside the devices and the platform halves, and a system header in a
# room that does no I/O of its own.
#
# Run as a script (cmake -DSOURCE_DIR=<tree> -P check_layers.cmake) by the
# configuration and by the tests, so that an include going up fails both.

cmake_minimum_required(VERSION 3.25)

# Room by path, the more specific first: "<room> <path prefix>". A test
# belongs to the room it tests; the tests of the real things (a terminal,
# Wine, a browser, a print spooler), the helpers and the planted faults
# belong to none and may use every room. The helpers that start a room
# on the scripted console belong to that room.
set(layer_paths
  "terminal_model src/console/terminal/model/" "terminal src/console/terminal/"
  "posix src/console/posix/" "windows src/console/windows/" "scripted src/console/scripted/"
  "web src/console/web/" "console src/console/" "common src/common/" "textwin src/textwin/"
  "viewer src/viewer/" "shell src/shell/" "tools tools/"
  "terminal_model tests/console/terminal/model/" "posix tests/console/posix/"
  "windows tests/console/windows/" "web tests/console/web/" "console tests/console/"
  "common tests/common/" "textwin tests/textwin/" "viewer tests/viewer/" "shell tests/shell/"
  "tools tests/tools/" "console tests/support/scripted_screen."
  "console tests/support/watching_console." "textwin tests/support/scripted_kit."
  "viewer tests/support/scripted_run.")
# Room by the include's folders, the more specific first.
set(layer_includes
  "terminal_model console/terminal/model/" "terminal console/terminal/" "posix console/posix/"
  "windows console/windows/" "scripted console/scripted/" "web console/web/"
  "console console/" "common common/" "textwin textwin/" "viewer viewer/" "shell shell/"
  "tools toolbox/" "tools docimage/" "tools picture/" "tools terminfo/" "tools pack/"
  "tools page/" "console support/scripted_screen." "console support/watching_console."
  "textwin support/scripted_kit." "viewer support/scripted_run." "support support/")
# What each room may use besides itself; every test may use besides its
# helpers the scripted console, the device the tests drive.
set(uses_common "")
set(uses_console common)
set(uses_posix console common)
set(uses_terminal_model console common)
set(uses_terminal console common posix terminal_model)
set(uses_windows console common)
set(uses_scripted console)
set(uses_web console common)
set(uses_textwin console common)
set(uses_viewer console common textwin)
set(uses_shell console common textwin viewer)
set(uses_tools common)
# The rooms that do no I/O of their own include no system header of it
# (their tests may, to set up what they test).
set(pure_rooms common console terminal_model textwin viewer shell)
set(system_headers
  "^(unistd|fcntl|poll|signal|termios|dirent|dlfcn|pthread|io|conio|windows|winspool)\\.h$"
  "^sys/" "^emscripten")
# Where a test for the platform belongs: the devices and the platform halves.
set(platform_macros "_WIN32|_WIN64|__MINGW32__|__MINGW64__|_MSC_VER|__EMSCRIPTEN__|__linux__|__APPLE__|__unix__")
set(platform_places "(^|/)(posix|windows|web)/" "^src/console/terminal/[^/]*$"
  "^src/console/scripted/")

function(room_of table path result)
  set(found "")
  foreach(entry IN LISTS ${table})
    string(REPLACE " " ";" pair "${entry}")
    list(GET pair 1 prefix)
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0)
      list(GET pair 0 found)
      break()
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

function(matches_any text patterns result)
  set(found FALSE)
  foreach(pattern IN LISTS ${patterns})
    if(text MATCHES "${pattern}")
      set(found TRUE)
      break()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The faults of one file, appended to `faults`.
function(check_file file faults)
  set(found "")
  room_of(layer_paths "${file}" room)
  if(room)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      room_of(layer_includes "${header}" used)
      if(used AND NOT used STREQUAL room AND NOT used IN_LIST uses_${room}
         AND NOT (used MATCHES "^(support|scripted)$" AND file MATCHES "^tests/"))
        string(APPEND found "  ${file}: the ${room} room includes ${header} of the ${used} room\n")
      endif()
    endforeach()
  endif()
  if(room IN_LIST pure_rooms AND file MATCHES "^src/")
    matches_any("${file}" platform_places in_platform_half)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
      matches_any("${header}" system_headers is_system)
      if(is_system AND NOT in_platform_half)
        string(APPEND found "  ${file}: the ${room} room does no I/O but includes <${header}>\n")
      endif()
    endforeach()
  endif()
  matches_any("${file}" platform_places in_platform_place)
  if(NOT in_platform_place)
    file(STRINGS "${SOURCE_DIR}/${file}" lines
         REGEX "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[ \t(!].*(${platform_macros})")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(APPEND found "  ${file}: \"${line}\" outside a device or a platform half\n")
    endforeach()
  endif()
  set(${faults} "${${faults}}${found}" PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
set(layer_globs "")
foreach(top IN ITEMS src tools tests)
  list(APPEND layer_globs "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp")
endforeach()
file(GLOB_RECURSE layer_files RELATIVE "${SOURCE_DIR}" ${layer_globs})
set(layer_faults "")
foreach(file IN LISTS layer_files)
  if(NOT file MATCHES "^tests/layers/")
    check_file("${file}" layer_faults)
  endif()
endforeach()
if(layer_faults)
  message(FATAL_ERROR "Faults in the layers of the house:\n${layer_faults}")
endif()
