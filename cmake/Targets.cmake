# How a folder becomes a target. Sources are found by name, so adding a file needs no change to any list.

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Precompiled.cpp CONTENT "")

# A precompiled header is valid only under the flags it was made with, so every target gets them from here.
add_library(common_settings INTERFACE)
target_link_libraries(common_settings INTERFACE fmt::fmt glm::glm tsl::ordered_map)
target_include_directories(common_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)

add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/Precompiled.cpp)
target_link_libraries(precompiled PRIVATE common_settings)
target_precompile_headers(precompiled PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)

function(vallowyn_use_common_settings target)
    target_link_libraries(${target} PUBLIC common_settings)
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# vallowyn_batch(<target> <file>...)
#
# Cuts the target's files into the batches that are compiled as one, eight files each. The board's headers are
# included by a few files of nearly every folder, and every batch that holds one of them is rebuilt when they change:
# those files are batched apart from the others, and apart from each other by the widest of them that they name (the
# list of every service, the board's service, its contracts), so that a change to one of them rebuilds the files that
# name it and not whatever shared their batches. What a file includes is read when CMake runs.
function(vallowyn_batch target)
    set(kinds services service board)
    set(services_header "app/Services")
    set(service_header "merge/board/MergeService")
    set(board_header "contracts/merge/IMerge(Service|Lookup)")
    set(headers)
    foreach(kind IN LISTS kinds ITEMS others)
        set(${kind})
        list(APPEND headers ${${kind}_header})
    endforeach()
    list(JOIN headers "|" named)
    foreach(file IN LISTS ARGN)
        if(NOT file MATCHES "\\.cpp$")
            continue()
        endif()
        file(STRINGS ${file} boardIncludes REGEX "^#include \"(${named})\\.h\"")
        set(fileKind others)
        foreach(kind IN LISTS kinds)
            if(boardIncludes MATCHES "\"${${kind}_header}\\.h\"")
                set(fileKind ${kind})
                break()
            endif()
        endforeach()
        list(APPEND ${fileKind} ${file})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    foreach(kind IN LISTS kinds ITEMS others)
        set(index 0)
        foreach(file IN LISTS ${kind})
            math(EXPR batch "${index} / ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
            set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${kind}_${batch})
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
endfunction()

# vallowyn_floor(<folder> [ABOVE <floor>...] [EMBEDS <feature>...] [USES <library>...] [FEATURE])
#
# Builds src/<folder> as a library that may include only itself and the floors it stands ABOVE, directly or not.
# A FEATURE keeps its services apart from its screens, and its screens may show those of the features it EMBEDS.
# A Main.cpp is left out: it belongs to a program.
function(vallowyn_floor folder)
    cmake_parse_arguments(PARSE_ARGV 1 floor "FEATURE" "" "ABOVE;EMBEDS;USES")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)

    set(visible ${folder})
    foreach(below IN LISTS floor_ABOVE)
        get_target_property(visibleFromBelow ${below} VISIBLE_FLOORS)
        list(APPEND visible ${visibleFromBelow})
    endforeach()
    list(REMOVE_DUPLICATES visible)

    set(checked ${CMAKE_CURRENT_BINARY_DIR}/${folder}.includes-checked)
    add_custom_command(OUTPUT ${checked}
        COMMAND ${CMAKE_COMMAND} -DSOURCES=${CMAKE_CURRENT_SOURCE_DIR} -DFOLDER=${folder} -DFEATURE=${floor_FEATURE}
                "-DVISIBLE=${visible}" "-DEMBEDS=${floor_EMBEDS}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${checked}
        DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking what ${folder} includes" VERBATIM)
    # The check is a target of its own: a command among a library's sources would wait for every library below it to
    # be built, and every file compiled above it would wait for that command.
    add_custom_target(${folder}_includes DEPENDS ${checked})

    list(FILTER files EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${folder} STATIC ${files} ${PROJECT_BINARY_DIR}/Precompiled.cpp)
    vallowyn_batch(${folder} ${files})
    add_dependencies(${folder} ${folder}_includes)
    set_target_properties(${folder} PROPERTIES VISIBLE_FLOORS "${visible}")
    target_link_libraries(${folder} PUBLIC ${floor_ABOVE} ${floor_EMBEDS} PRIVATE ${floor_USES})
    vallowyn_use_common_settings(${folder})
endfunction()

# vallowyn_program(<name> SOURCES <glob>... LINKS <target>...)
#
# Builds bin/<name>.
function(vallowyn_program name)
    cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;LINKS")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${program_SOURCES})
    add_executable(${name} ${files})
    vallowyn_batch(${name} ${files})
    target_link_libraries(${name} PRIVATE ${program_LINKS})
    vallowyn_use_common_settings(${name})
endfunction()

# vallowyn_test_code(<target>...)
#
# A test's own code runs once, so it is compiled unoptimised: optimising it was three quarters of a test file's time.
# The game's code that it calls keeps the preset's flags. A header is precompiled for one level of optimisation, so
# every target that shares the tests' precompiled headers is built so.
function(vallowyn_test_code)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -O0)
    endforeach()
endfunction()

# vallowyn_tests(<folder> LINKS <target>...)
#
# Builds tests/<folder> as the program <folder>_tests and gives it to CTest under the folder's name. Its files share
# test_support's precompiled header.
function(vallowyn_tests folder)
    cmake_parse_arguments(PARSE_ARGV 1 tests "" "" "LINKS")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT files)
        return()
    endif()
    add_executable(${folder}_tests ${files})
    vallowyn_batch(${folder}_tests ${files})
    set_target_properties(${folder}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_link_libraries(${folder}_tests PRIVATE ${tests_LINKS} test_support GTest::gmock_main)
    target_precompile_headers(${folder}_tests REUSE_FROM test_support)
    vallowyn_test_code(${folder}_tests)
    add_test(NAME ${folder} COMMAND ${folder}_tests --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${folder} PROPERTIES TIMEOUT 900)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        # Tests that start the built programs start them as they are started themselves.
        list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
        set_tests_properties(${folder} PROPERTIES ENVIRONMENT "VALLOWYN_EMULATOR=${emulator}")
    endif()
endfunction()
