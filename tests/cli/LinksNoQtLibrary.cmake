# Fails when PROGRAM names a Qt library among the shared libraries it needs
# (READELF: the binutils' readelf).
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${PROGRAM}: ${status}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
if(NOT needed)
    message(FATAL_ERROR "readelf names no needed library of ${PROGRAM}:\n${dynamic}")
endif()
foreach(entry IN LISTS needed)
    if(entry MATCHES "\\[(libQt[^]]*)\\]")
        message(FATAL_ERROR "${PROGRAM} links the Qt library ${CMAKE_MATCH_1}")
    endif()
endforeach()
