# Cross-building the Linux program for arm64 (Raspberry Pi, ARM Chromebooks) on
# Debian, with its cross compiler and the multiarch Qt (qt6-base-dev:arm64),
# whose libraries sit beside the build machine's in /usr/lib/aarch64-linux-gnu.
# Tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Qt's code generators (moc, uic, rcc) are the build machine's own: Qt's
# configuration looks for them where that machine's Qt keeps its CMake files.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake CACHE PATH "")

# The multiarch loader is in /lib, so qemu needs no separate root.
find_program(MIRELTA_QEMU qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MIRELTA_QEMU})
