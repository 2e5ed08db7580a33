# Replays each fuzzer's corpus, corpus/<name>, through it, and fails on the first program that fails. A program built
# for another processor runs through the EMULATOR that the build names.
foreach(program IN LISTS PROGRAMS)
    get_filename_component(name ${program} NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" name ${name})
    if(NOT IS_DIRECTORY ${CORPUS}/${name})
        message(FATAL_ERROR "The fuzzer ${name} has no corpus in ${CORPUS}/${name}")
    endif()
    execute_process(COMMAND ${EMULATOR} ${program} ${OPTIONS} ${CORPUS}/${name} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The corpus of ${name} fails: ${result}")
    endif()
endforeach()
