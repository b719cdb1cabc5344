# Cross-compiles for 32-bit ARM hard-float Linux (Debian armhf, ARMv7) with Debian's
# arm-linux-gnueabihf toolchain, against armhf -dev packages installed side by side with the
# native ones (multiarch): scripts/cross_armhf.sh installs both and drives this file.
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(KVT517_ARMHF_TRIPLET arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${KVT517_ARMHF_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KVT517_ARMHF_TRIPLET}-g++)
# The compiler reports this too; set here so find_* and find_package look in
# /usr/lib/arm-linux-gnueabihf even before the compiler has been probed.
set(CMAKE_LIBRARY_ARCHITECTURE ${KVT517_ARMHF_TRIPLET})
# GCC notes on ARM that passing some structures changed in GCC 7.1; everything here is built
# by GCC 12, so the note only buries real diagnostics.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# Multiarch: the target's files live in the host's own tree, libraries in
# /usr/lib/arm-linux-gnueabihf and headers in /usr/include (arch-specific ones in
# /usr/include/arm-linux-gnueabihf, which the cross compiler searches by itself). So the root
# is "/", libraries, headers and CMake packages are looked up only there (the library
# architecture picks the armhf directories), and programs never come from the target, since
# tools such as glib-compile-resources must run on the build host.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must read the armhf .pc files only: a native one would hand the cross linker
# x86_64 libraries. Debian's per-triplet wrapper (from pkgconf:armhf) knows the armhf search
# path; the environment says the same for a plain pkg-config, and is re-read on every
# configure because CMake loads this file each time.
find_program(PKG_CONFIG_EXECUTABLE NAMES ${KVT517_ARMHF_TRIPLET}-pkg-config pkg-config)
set(ENV{PKG_CONFIG_LIBDIR}
    /usr/lib/${KVT517_ARMHF_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Runs armhf programs (gtest_discover_tests at build time, ctest) with user-mode qemu, without
# relying on binfmt_misc. "-L /" takes the armhf loader and libc from the multiarch tree: the
# cross toolchain's /usr/arm-linux-gnueabihf holds an older libc whose loader does not match
# the installed libc6:armhf. Cortex-A7 keeps the tests to what an ARMv7 board can execute.
find_program(KVT517_QEMU_ARM NAMES qemu-arm qemu-arm-static)
if(KVT517_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KVT517_QEMU_ARM} -L / -cpu cortex-a7)
else()
  message(WARNING "qemu-arm not found (Debian: qemu-user): the tests cannot be listed or run; "
                  "configure with -DBUILD_TESTING=OFF to build the program alone")
endif()
