# Cross-building the Windows program on Debian with MinGW-w64 (32-bit x86, POSIX
# threads). Tests run under 32-bit Wine, each in a prefix of its own; where this
# machine's kernel runs no 32-bit code, in a qemu guest (scripts/wine32-guest.sh).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
