# Building the web reader with Debian's emscripten, as emcmake would: its
# own toolchain file, from where Debian puts it. The build-time tools come
# from a native build of their own (cmake/host_tools.cmake).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
