# Cross-building the Windows program on Debian with MinGW-w64 (64-bit, POSIX
# threads). Tests run under Wine, each in a prefix of its own.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
