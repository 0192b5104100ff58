# Cross-building for 64-bit ARM Linux with Debian's cross compiler, against
# the arm64 libraries of the same machine (dpkg --add-architecture arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The build-time tools are built for arm64 like everything else and run on
# the build machine through the emulator, named here because the machine
# need not have it registered with the kernel. Its -L finds the arm64 loader
# and libraries of a tool that is not linked statically.
find_program(QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64};-L;/usr/aarch64-linux-gnu")
