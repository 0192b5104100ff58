# Which room of the house may include which. Every file under src/ and
# tools/ belongs to one room, found from its path; each quoted include names
# a header of a room, found from the include's first folders. An include of
# a room not listed as the file's own or beneath it stops the build.
#
# Run as a script (cmake -DSOURCE_DIR=<tree> -P check_layers.cmake) by the
# tests, and included by the top-level CMakeLists with SOURCE_DIR set, so
# that an include going up fails the configuration.

cmake_minimum_required(VERSION 3.25)

# Room by path, the more specific first: "<room> <path prefix>".
set(layer_paths
  "terminal src/console/terminal/" "posix src/console/posix/" "windows src/console/windows/"
  "scripted src/console/scripted/" "web src/console/web/" "console src/console/"
  "common src/common/" "textwin src/textwin/" "viewer src/viewer/" "shell src/shell/"
  "tools tools/")
# Room by the include's folders, the more specific first.
set(layer_includes
  "terminal console/terminal/" "posix console/posix/" "windows console/windows/"
  "scripted console/scripted/" "web console/web/" "console console/" "common common/"
  "textwin textwin/" "viewer viewer/" "shell shell/" "tools toolbox/" "tools docimage/"
  "tools picture/" "tools terminfo/" "tools pack/" "tools page/")
# What each room may use besides itself.
set(uses_console "")
set(uses_common "")
set(uses_posix console common)
set(uses_terminal console common posix)
set(uses_windows console common)
set(uses_scripted console)
set(uses_web console common)
set(uses_textwin console)
set(uses_viewer console common textwin)
set(uses_shell console common textwin viewer)
set(uses_tools console common)

function(room_of table path result)
  foreach(entry IN LISTS ${table})
    string(REPLACE " " ";" pair "${entry}")
    list(GET pair 0 room)
    list(GET pair 1 prefix)
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0)
      set(${result} "${room}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE layer_files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
set(layer_faults "")
foreach(file IN LISTS layer_files)
  room_of(layer_paths "${file}" room)
  if(NOT room)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    room_of(layer_includes "${header}" used)
    if(NOT used OR used STREQUAL room OR used IN_LIST uses_${room})
      continue()
    endif()
    string(APPEND layer_faults "  ${file}: the ${room} room includes ${header} of the ${used} room\n")
  endforeach()
endforeach()
if(layer_faults)
  message(FATAL_ERROR "Includes going up the layers:\n${layer_faults}")
endif()
