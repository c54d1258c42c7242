# What `cmake --install` puts in place, and the Debian package CPack makes of
# it. Included after the sources, so that the desktop program's target is
# known when it is built. VARNEX_INSTALLED_FILES lists every installed file
# below the prefix, for the install test.
include(GNUInstallDirs)

set(VARNEX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# The desktop program's icon: the one place that names its file.
set(VARNEX_ICON ${VARNEX_PACKAGING_DIR}/varnex.svg)
set(VARNEX_INSTALLED_FILES "")

install(TARGETS varnex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(APPEND VARNEX_INSTALLED_FILES ${CMAKE_INSTALL_BINDIR}/varnex-cli)
# The reader processes of the search; started by the programs only.
install(TARGETS varnex-reader RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/varnex)
list(APPEND VARNEX_INSTALLED_FILES ${CMAKE_INSTALL_LIBEXECDIR}/varnex/varnex-reader)
# The drift charts of varnex-cli --plot, loaded from beside the reader.
if(TARGET varnex-plot)
    install(TARGETS varnex-plot LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/varnex)
    list(APPEND VARNEX_INSTALLED_FILES ${CMAKE_INSTALL_LIBEXECDIR}/varnex/varnex-plot.so)
endif()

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
    add_custom_target(varnex_manual ALL DEPENDS ${manual})
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND VARNEX_INSTALLED_FILES ${CMAKE_INSTALL_MANDIR}/man1/varnex-cli.1)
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
    install(FILES ${VARNEX_PACKAGING_DIR}/varnex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND VARNEX_INSTALLED_FILES
         ${CMAKE_INSTALL_BINDIR}/varnex
         ${CMAKE_INSTALL_DATADIR}/applications/varnex.desktop
         ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/varnex.svg
         ${CMAKE_INSTALL_MANDIR}/man1/varnex.1)
endif()

# cpack -G DEB in the build directory.
set(CPACK_PACKAGE_NAME varnex)
set(CPACK_PACKAGE_VENDOR "Varnex developers")
set(CPACK_PACKAGE_CONTACT "Varnex developers <varnex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drift of a microanalyser standard's x-ray intensities over time")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnex loads the configuration of the Kestrum microanalysis suite and searches its run\n\
databases (.MDB) for the on-peak counts of one calibration standard, listing one\n\
tab-separated line per measurement, so that the intensity's drift over weeks and\n\
months can be read. varnex-cli runs the search on the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libglib2.0-0 (>= 2.12.0), \
libmdb3 (>= 1.0.0), libstdc++6 (>= 11)")
if(TARGET varnex OR TARGET varnex_driftview)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           ", libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6 (>= 6.4)")
endif()
# The drift charts: varnex-cli --plot draws them through its plot module
# (offscreen, a plugin of libqt6gui6).
if(TARGET varnex_driftview)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           ", libqt6charts6 (>= 6.4), libqt6svg6 (>= 6.4)")
endif()
# The list above is what dpkg-shlibdeps finds for the binaries, with libmdb3
# raised to the version built and tested against. The package holds stripped
# binaries; the build directory keeps the debugging information.
set(CPACK_STRIP_FILES ON)
include(CPack)
