# cmake --install: the launcher on the PATH, the distribution disks in the data folder, a desktop
# entry with the title picture as its icon, and the manual page. The launcher finds the disks in
# PREFIX/share/kurswirbel beside its own PREFIX/bin.
include(GNUInstallDirs)

# The icon: the title picture decoded by the game's own decoder after the disks are laid out.
set(KW_ICON ${KW_GEN}/icon/kurswirbel.png)
add_custom_target(kw_icon ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KW_GEN}/icon
  COMMAND kwpic png ${CMAKE_BINARY_DIR}/dist/disk2/TITLE.EGA ${KW_ICON}
  DEPENDS kwpic disks
  COMMENT "kwpic: TITLE.EGA -> the desktop icon"
  VERBATIM)

install(TARGETS kurswirbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/disk1 ${CMAKE_BINARY_DIR}/dist/disk2
                  ${CMAKE_BINARY_DIR}/dist/disk3
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kurswirbel USE_SOURCE_PERMISSIONS)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/kurswirbel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The title is wider than high: a scalable-size entry lets the desktop fit it to any icon size.
install(FILES ${KW_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/kurswirbel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
