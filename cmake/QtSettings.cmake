# Every Qt target links varnex_qt: Qt's keywords stay out of the global
# namespace (a core struct has a member named "slots"), text never becomes a
# QString without saying its encoding, and a connection never narrows an
# argument silently.
add_library(varnex_qt INTERFACE)
target_compile_definitions(varnex_qt INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
# The Qt layers (the Drift and Survey windows) are made by varnex_layer,
# which takes no settings of its own: they get them here.
foreach(layer IN ITEMS varnex_driftview varnex_reportpdf varnex_surveyview)
    if(TARGET ${layer})
        target_link_libraries(${layer} PUBLIC varnex_qt)
    endif()
endforeach()
