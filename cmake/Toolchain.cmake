# The compiler, the linker and the flags that every target shares.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR
        "g++ ${CMAKE_CXX_COMPILER_VERSION} miscompiles coroutines: a capturing lambda or an aggregate passed inside "
        "a co_await expression is destroyed twice. Use clang 19: run tools/setup.sh, then cmake --preset release.")
endif()

option(VALLOWYN_SANITIZE "Build with ASan, UBSan and an unsigned char" OFF)
option(VALLOWYN_FUZZ "Build the readers' fuzzers, and the game's code with the coverage that guides them" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
# Files are compiled in batches, so that the headers they share are parsed and their templates compiled once a batch.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror)
add_compile_options(-Wno-missing-field-initializers) # designated initialisers rely on member defaults
add_compile_options(-ffp-contract=off)               # x86 and Arm must round the game's arithmetic alike
add_compile_options(-pthread)
add_link_options(-pthread -fuse-ld=mold)
# Optimised programs keep one copy of functions whose machine code is the same and whose address nothing compares
# (template instances, mostly): 0.6 MB less code to map. Debugging builds keep each function's own name in a trace.
add_link_options($<$<NOT:$<CONFIG:Debug>>:-Wl,--icf=safe>)

# Its preset compiles at -O1, which keeps every check of both sanitizers: at -O0 the game plays ten times slower still,
# since no small function is inlined and each one's locals go through the sanitizer's own stack.
if(VALLOWYN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(-fno-omit-frame-pointer -funsigned-char -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VALLOWYN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # ccache keeps objects that use a precompiled header only when told to ignore time stamps.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
