# Cross-compiling for arm64 (aarch64, the phones' CPU) with Debian's cross compiler and the
# arm64 libraries installed through multiarch (scripts/install-arm64-deps.sh). Programs the
# build or the tests run go through qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
# The arm64 C library of multiarch (libc6:arm64) serves the emulated programs: its loader is
# /lib/ld-linux-aarch64.so.1. (The cross compiler's own copy under /usr/aarch64-linux-gnu is
# another build of it: mixing its loader with the multiarch library makes threads hang.)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# Only arm64's libraries and headers; the build's own programs come from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
