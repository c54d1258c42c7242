# One static library per source folder ("layer"). A layer sees only its own
# headers and those of the layers it links: each gets an include root that
# holds nothing but a link to its own folder, so `#include "search/..."` from
# a layer that does not link varnex_search fails to build.
#
#   varnex_layer(<folder> [LINKS <target>...] [PRIVATE_LINKS <target>...])
# makes the library varnex_<folder> from every .cpp below src/<folder>, with
# the name Varnex::<folder> to link it by (a misspelt name fails to configure).
#   varnex_header_layer(<folder> [LINKS <target>...])
# makes the header-only (INTERFACE) library varnex_<folder> of src/<folder>.
#   varnex_include_root(<target> <PUBLIC|INTERFACE> <folder>)
# gives a target (and, as the scope says, those linking it) such a root for
# src/<folder>.
function(varnex_include_root target scope folder)
    set(root ${PROJECT_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

function(varnex_layer folder)
    cmake_parse_arguments(LAYER "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
    set(target varnex_${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    add_library(${target} STATIC ${sources})
    add_library(Varnex::${folder} ALIAS ${target})

    varnex_include_root(${target} PUBLIC ${folder})
    target_link_libraries(${target} PUBLIC ${LAYER_LINKS} varnex_warnings
                          PRIVATE ${LAYER_PRIVATE_LINKS})
endfunction()

function(varnex_header_layer folder)
    cmake_parse_arguments(LAYER "" "" "LINKS" ${ARGN})
    set(target varnex_${folder})
    add_library(${target} INTERFACE)
    add_library(Varnex::${folder} ALIAS ${target})
    varnex_include_root(${target} INTERFACE ${folder})
    target_link_libraries(${target} INTERFACE ${LAYER_LINKS} varnex_warnings)
endfunction()
