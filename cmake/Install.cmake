# What `cmake --install` puts in place, and the Debian package CPack makes of
# it. Included after the sources, so that the desktop program's target is
# known when it is built. VARNEX_INSTALLED_FILES lists every installed file
# below the prefix, for the install test.
set(VARNEX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# The desktop program's icon: the one place that names its file.
set(VARNEX_ICON ${VARNEX_PACKAGING_DIR}/varnex.svg)
set(VARNEX_INSTALLED_FILES "")

install(TARGETS varnex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(APPEND VARNEX_INSTALLED_FILES ${CMAKE_INSTALL_BINDIR}/varnex-cli)
# The reader processes of the search; started by the programs only.
install(TARGETS varnex-reader RUNTIME DESTINATION ${VARNEX_HELPER_INSTALL_DIR})
list(APPEND VARNEX_INSTALLED_FILES ${VARNEX_HELPER_INSTALL_DIR}/varnex-reader)
# The drift charts of varnex-cli --plot, loaded from beside the reader.
if(TARGET varnex-plot)
    install(TARGETS varnex-plot LIBRARY DESTINATION ${VARNEX_HELPER_INSTALL_DIR})
    list(APPEND VARNEX_INSTALLED_FILES ${VARNEX_HELPER_INSTALL_DIR}/varnex-plot.so)
endif()

# Manual pages and the changelog are installed compressed (gzip -9n: no time
# stamp, the same bytes from every build), as Debian has them.
find_program(GZIP gzip REQUIRED)
set(VARNEX_COMPRESSED_DIR ${PROJECT_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${VARNEX_COMPRESSED_DIR})
#   varnex_compressed(<name> <source> <target> [DEPENDS <file or target>...])
# makes ${VARNEX_COMPRESSED_DIR}/<name>.gz from <source> (a file, or one a
# command writes) under the target <target>, built with everything.
function(varnex_compressed name source target)
    cmake_parse_arguments(COMPRESSED "" "" "DEPENDS" ${ARGN})
    set(plain ${VARNEX_COMPRESSED_DIR}/${name})
    add_custom_command(
        OUTPUT ${plain}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
        COMMAND ${GZIP} -9nf ${plain}
        DEPENDS ${source} ${COMPRESSED_DEPENDS}
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${plain}.gz)
endfunction()

# The manual page of varnex-cli, made from its --help and --version.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    set(manual ${PROJECT_BINARY_DIR}/man/varnex-cli.1)
    add_custom_command(
        OUTPUT ${manual}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND ${HELP2MAN} --no-info --section=1 --source=Varnex
                --name=search\ run\ databases\ for\ the\ counts\ of\ one\ standard
                --output=${manual} $<TARGET_FILE:varnex-cli>
        DEPENDS varnex-cli
        COMMENT "Writing the manual page of varnex-cli"
        VERBATIM)
    varnex_compressed(varnex-cli.1 ${manual} varnex_manual)
    install(FILES ${VARNEX_COMPRESSED_DIR}/varnex-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND VARNEX_INSTALLED_FILES ${CMAKE_INSTALL_MANDIR}/man1/varnex-cli.1.gz)
else()
    message(STATUS "help2man not found: varnex-cli's manual page is not made")
endif()

# The desktop program with its menu entry, icon and manual page: an entry
# whose program is not installed would only fail when chosen.
if(TARGET varnex)
    install(TARGETS varnex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${VARNEX_PACKAGING_DIR}/varnex.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${VARNEX_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME varnex.svg)
    varnex_compressed(varnex.1 ${VARNEX_PACKAGING_DIR}/varnex.1 varnex_desktop_manual)
    install(FILES ${VARNEX_COMPRESSED_DIR}/varnex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND VARNEX_INSTALLED_FILES
         ${CMAKE_INSTALL_BINDIR}/varnex
         ${CMAKE_INSTALL_DATADIR}/applications/varnex.desktop
         ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/varnex.svg
         ${CMAKE_INSTALL_MANDIR}/man1/varnex.1.gz)
endif()

# The copyright notice and the changelog (its newest entry names this
# version; the date is the configure's, or SOURCE_DATE_EPOCH's when set).
set(VARNEX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/varnex)
string(TIMESTAMP VARNEX_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VARNEX_MAINTAINER "Varnex developers <varnex@example.org>"
    CACHE STRING "The package's maintainer, \"Name <address>\"")
configure_file(${VARNEX_PACKAGING_DIR}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
varnex_compressed(changelog ${PROJECT_BINARY_DIR}/changelog varnex_changelog)
install(FILES ${VARNEX_PACKAGING_DIR}/copyright ${VARNEX_COMPRESSED_DIR}/changelog.gz
        DESTINATION ${VARNEX_DOC_DIR})
list(APPEND VARNEX_INSTALLED_FILES ${VARNEX_DOC_DIR}/copyright ${VARNEX_DOC_DIR}/changelog.gz)

# cpack -G DEB in the build directory; `lintian` accepts the package
# (scripts/test.sh --full).
set(CPACK_PACKAGE_NAME varnex)
set(CPACK_PACKAGE_VENDOR "Varnex developers")
set(CPACK_PACKAGE_CONTACT "${VARNEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drift of a microanalyser standard's x-ray intensities over time")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnex loads the configuration of the Kestrum microanalysis suite and\n\
searches its run databases (.MDB) for the on-peak counts of one\n\
calibration standard, listing one tab-separated line per measurement, so\n\
that the intensity's drift over weeks and months can be read. varnex-cli\n\
runs the search on the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# What dpkg-shlibdeps finds for the binaries, with libmdb3 raised to the
# version built and tested against.
set(VARNEX_PACKAGE_DEPENDS "libc6 (>= 2.34)" "libgcc-s1 (>= 3.0)" "libglib2.0-0 (>= 2.12.0)"
    "libmdb3 (>= 1.0.0)" "libsqlite3-0 (>= 3.8.7)" "libstdc++6 (>= 11)")
# The drift charts (the plot module of varnex-cli --plot draws them
# offscreen, a plugin of libqt6gui6) and the desktop program.
if(VARNEX_GUI)
    list(APPEND VARNEX_PACKAGE_DEPENDS "libqt6core6 (>= 6.4)" "libqt6gui6 (>= 6.4)"
         "libqt6widgets6 (>= 6.4)" "libqt6charts6 (>= 6.4)" "libqt6svg6 (>= 6.4)")
endif()
list(JOIN VARNEX_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The package holds stripped binaries; the build directory keeps the
# debugging information.
set(CPACK_STRIP_FILES ON)
include(CPack)
