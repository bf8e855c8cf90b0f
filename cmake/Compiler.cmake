set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Varnock needs clang: g++ 12 miscompiles lambdas inside co_await. Use ./run.sh or ./test.sh.")
endif()

set(VARNOCK_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined or thread")

# Contraction is off so that single-precision arithmetic gives the same save on every processor.
add_compile_options(-O1 -g1 -ffp-contract=off -fdebug-compilation-dir=.
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
# The stable sorts of libstdc++ 12 call a function that the library itself deprecates.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold)

if(VARNOCK_SANITIZE)
    add_compile_options(-fsanitize=${VARNOCK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VARNOCK_SANITIZE})
else()
    set(VARNOCK_HOT_CODE -O2)
endif()

# With these settings every checkout on a machine shares one cache, precompiled header or not.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
