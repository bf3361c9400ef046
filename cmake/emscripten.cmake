# Building the web page with Debian's emscripten. Its optimiser runs under the
# node on PATH, which does not look where Debian keeps acorn: every compile and
# link is given NODE_PATH. Tests run under that node; its global fetch confuses
# the loader of emscripten 3.1.6, so it is turned off.
set(ENV{NODE_PATH} /usr/share/nodejs)
find_program(MIRELTA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MIRELTA_NODE} --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
