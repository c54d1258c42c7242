# Installs BUILD_DIR with the prefix /usr into STAGE (as DESTDIR) and checks
# the result against FILES, the installed files below the prefix, and the
# installed programs for test hooks (FAULTY_READER holds them).
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(root ${STAGE}/usr)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
list(SORT installed)
set(expected ${FILES})
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

# No installed program or module holds the faults the tests' reader commits:
# an environment variable must not make a user's reader kill itself or cut
# the database it reads. FAULTY_READER, which holds them, proves the check.
function(test_hook_strings binary out)
    file(STRINGS ${binary} found REGEX
         "VARNEX_READER_FAULT|ReaderFault|InjectedFault|^(segv|garbage|chatter|shrink)$|not a frame|DEPRECATED and does nothing|reading page 9 failed")
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
test_hook_strings(${FAULTY_READER} found)
if(NOT found)
    message(FATAL_ERROR "the check finds no fault in ${FAULTY_READER}, which commits them")
endif()
file(GLOB_RECURSE programs LIST_DIRECTORIES false ${root}/bin/* ${root}/libexec/*)
foreach(program IN LISTS programs)
    test_hook_strings(${program} found)
    if(found)
        message(FATAL_ERROR "${program} holds test hooks: ${found}")
    endif()
endforeach()

execute_process(COMMAND ${root}/bin/varnex-cli --version OUTPUT_VARIABLE version
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version STREQUAL "varnex-cli ${VERSION}\n")
    message(FATAL_ERROR "the installed varnex-cli --version gave ${status}: ${version}")
endif()

# The plot module is found where it is installed (a copy of the demo
# installation to search: the program writes into it).
file(COPY ${DEMO}/ DESTINATION ${STAGE}/demo)
if(EXISTS ${root}/libexec/varnex/varnex-plot.so)
    execute_process(COMMAND ${root}/bin/varnex-cli --program-dir ${STAGE}/demo --recurse --quiet
                            --plot ${STAGE}/drift.svg
                    OUTPUT_QUIET ERROR_VARIABLE problem RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT EXISTS ${STAGE}/drift.svg)
        message(FATAL_ERROR "the installed varnex-cli --plot gave ${status}: ${problem}")
    endif()
endif()

if(EXISTS ${root}/share/man/man1/varnex-cli.1.gz)
    execute_process(COMMAND gzip -dc ${root}/share/man/man1/varnex-cli.1.gz
                    OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
    foreach(part ".SH EXAMPLES" "program\\-dir" "130")
        string(FIND "${manual}" "${part}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the manual page lacks ${part}")
        endif()
    endforeach()
endif()

set(entry ${root}/share/applications/varnex.desktop)
if(EXISTS ${entry} AND DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the desktop entry is not valid")
    endif()
endif()

# A reader that cannot be executed is named with the reason, not taken for
# one that is missing (last: the staged reader is spoilt for what follows).
set(reader ${root}/libexec/varnex/varnex-reader)
file(CHMOD ${reader} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Without the index: the demo was read before, and the index would answer it.
execute_process(COMMAND ${root}/bin/varnex-cli --program-dir ${STAGE}/demo --recurse --quiet
                        --no-index
                OUTPUT_QUIET ERROR_VARIABLE problem RESULT_VARIABLE status)
string(FIND "${problem}" "${reader} cannot be started: Permission denied" at)
if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "a reader that cannot be executed gave ${status}: ${problem}")
endif()
