# Every target links varnex_warnings, so the warning set lives in one place.
add_library(varnex_warnings INTERFACE)
target_compile_options(varnex_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-qual)
# clang's -Wconversion also warns of sign changes, which g++'s leaves out in
# C++: the same set for both compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(varnex_warnings INTERFACE -Wno-sign-conversion)
endif()
if(VARNEX_WERROR)
    target_compile_options(varnex_warnings INTERFACE -Werror)
endif()

# Address and undefined-behaviour sanitizers for a checking build
# (cmake -DVARNEX_SANITIZE=ON); the libmdb reader is the part most worth it.
option(VARNEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VARNEX_SANITIZE)
    # A finding stops the test that made it instead of scrolling past.
    target_compile_options(varnex_warnings INTERFACE -fsanitize=address,undefined
                                                     -fno-sanitize-recover=all
                                                     -fno-omit-frame-pointer)
    target_link_options(varnex_warnings INTERFACE -fsanitize=address,undefined)
    # The standard library checks its own preconditions too: an index past
    # the end of a vector or string, front() of an empty one.
    target_compile_definitions(varnex_warnings INTERFACE _GLIBCXX_ASSERTIONS)
endif()

# The fuzz build: every layer carries libFuzzer's coverage and both sanitizers;
# the fuzz targets link the fuzzer itself (fuzz/CMakeLists.txt).
if(VARNEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VARNEX_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    target_compile_options(varnex_warnings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                     -fno-sanitize-recover=all
                                                     -fno-omit-frame-pointer -O1
                                                     -gline-tables-only)
    target_link_options(varnex_warnings INTERFACE -fsanitize=address,undefined)
endif()
