# Installs BUILD_DIR with the prefix /usr into STAGE (as DESTDIR) and checks
# the result against FILES, the installed files below the prefix.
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

execute_process(COMMAND ${root}/bin/varnex-cli --version OUTPUT_VARIABLE version
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version STREQUAL "varnex-cli ${VERSION}\n")
    message(FATAL_ERROR "the installed varnex-cli --version gave ${status}: ${version}")
endif()

# The plot module is found where it is installed (a copy of the demo
# installation to search: the program writes into it).
if(EXISTS ${root}/libexec/varnex/varnex-plot.so)
    file(COPY ${DEMO}/ DESTINATION ${STAGE}/demo)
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
