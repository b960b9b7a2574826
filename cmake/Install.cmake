# Installing the game as a desktop game: `cmake --install build --prefix P` puts the binary in
# P/bin, the authored content in P/share/vostremar/content (where the binary looks for it, from
# its own location), and a menu entry with its icon where desktops find them. CPack makes a .deb
# of the same tree (scripts/package builds and checks it).
include(GNUInstallDirs)

install(TARGETS vostremar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vostremar/content)
install(FILES ${CMAKE_SOURCE_DIR}/dist/vostremar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/vostremar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vostremar)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vostremar)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Vostremar")
set(CPACK_PACKAGE_CONTACT "Vostremar developers <vostremar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down 3D survival shooter against an ever-growing horde")
set(CPACK_PACKAGE_DESCRIPTION "One character against an ever-growing horde of zombies, spiders and snorks, with
weapons, pick-ups, level-ups, a shop of permanent upgrades, local leaderboards,
achievements and exact replays.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links come from dpkg-shlibdeps. What it loads at run time or
# opens by path is named here: the GL library (libepoxy loads it), the UI font and, as
# recommendations, the software GL driver, the icon font and the link opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-material-design-icons-iconfont, xdg-utils")
include(CPack)
