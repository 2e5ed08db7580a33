# Builds for 64-bit Arm Linux on an x86-64 Debian machine: clang's own cross target, Debian's arm64 libraries
# through multiarch, and qemu to run what was built (tests, and the fuzzers' replays).

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)

set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

# Programs come from the build machine; libraries and their pkg-config files only from Arm's folders.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# qemu runs what was built on the loader and C library that multiarch installs for Arm. (Pointed with -L at the
# cross compiler's own copy, a program hangs at its first thread.)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
