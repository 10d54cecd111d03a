# cmake --install: the launcher on the PATH, its own RUN and INSTALL in PREFIX/libexec/kurswirbel,
# the distribution disks in the data folder, a desktop entry with the title picture as its icon,
# and the manual page. The launcher finds the disks in PREFIX/share/kurswirbel beside its own
# PREFIX/bin.
include(GNUInstallDirs)
target_compile_definitions(kurswirbel PRIVATE
  KW_LIBEXEC_DIR="${CMAKE_INSTALL_LIBEXECDIR}/kurswirbel")

# The icon: the stock exchange of the logo picture LOGO3.EGA, decoded by the game's own decoder
# (kwpic png) after the disks are laid out; kwicon cuts the square around the building (388 x 162
# of the 640 x 200 pixels, square on a 4:3 screen) and averages it to the icon sizes.
kw_app(kwicon kwicon kwtools)
set(KW_ICON_DIR ${KW_GEN}/icon)
set(KW_ICON_SIZES 256 64 48)
set(KW_ICON_COMMANDS)
foreach(size ${KW_ICON_SIZES})
  list(APPEND KW_ICON_COMMANDS
    COMMAND kwicon ${KW_ICON_DIR}/logo3.png ${KW_ICON_DIR}/kurswirbel-${size}.png ${size} 126 12 388 162)
endforeach()
add_custom_target(kw_icon ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KW_ICON_DIR}
  COMMAND kwpic png ${CMAKE_BINARY_DIR}/dist/disk2/LOGO3.EGA ${KW_ICON_DIR}/logo3.png
  ${KW_ICON_COMMANDS}
  DEPENDS kwpic kwicon disks
  COMMENT "kwpic, kwicon: LOGO3.EGA -> the desktop icons"
  VERBATIM)

install(TARGETS kurswirbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs the launcher starts; the disks' RUN.EXE and INSTALL.EXE are only copied.
install(TARGETS RUN kwinstall RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kurswirbel)
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/disk1 ${CMAKE_BINARY_DIR}/dist/disk2
                  ${CMAKE_BINARY_DIR}/dist/disk3
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kurswirbel USE_SOURCE_PERMISSIONS)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/kurswirbel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${KW_ICON_SIZES})
  install(FILES ${KW_ICON_DIR}/kurswirbel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kurswirbel.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/cmake/kurswirbel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
