# GoogleTest for every build. Cross-built, it is compiled from the source that
# Debian's libgtest-dev ships, and each test program runs as one test through
# the cross-compiling emulator (one Wine or node start a program, not one a case).
if(NOT BUILD_TESTING)
    return()
endif()

if(CMAKE_CROSSCOMPILING)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    if(EMSCRIPTEN)
        # The page never catches, so by default a throw ends it; the tests
        # catch what the checked arithmetic raises.
        foreach(library IN ITEMS gtest gtest_main)
            target_compile_options(${library} PUBLIC -fexceptions)
            target_link_options(${library} INTERFACE -fexceptions)
        endforeach()
    endif()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# mirelta_add_gtest(TARGET [ENVIRONMENT VAR=VALUE...])
function(mirelta_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES TIMEOUT 300 ENVIRONMENT "${arg_ENVIRONMENT}")
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES
            PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
endfunction()
