# The build-time tools run on the build machine. Cross-building without an
# emulator for the target, they come from a native build of their own in
# host-tools/, made before anything uses them and imported under the names
# the rest of the build knows them by.
include(ExternalProject)

set(host_tools_dir "${CMAKE_BINARY_DIR}/host-tools")
set(host_tools doxview-docimage doxview-picture)
if(EMSCRIPTEN)
  list(APPEND host_tools doxview-page)
endif()
set(host_tool_files)
foreach(tool IN LISTS host_tools)
  list(APPEND host_tool_files "${host_tools_dir}/tools/${tool}")
endforeach()

ExternalProject_Add(host_tools
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${host_tools_dir}"
  CMAKE_ARGS -DDOXVIEW_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tool_files})

foreach(tool IN LISTS host_tools)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${host_tools_dir}/tools/${tool}")
  add_dependencies(${tool} host_tools)
endforeach()
