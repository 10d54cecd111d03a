# The manual (Spielanleitung): its pictures rendered by RUN headless from the key scripts in
# doc/bilder, its figures put in by kwmanual from the game's rules (which also checks every
# picture and key it names), and pandoc's one self-contained HTML page with a print style.
find_program(KW_PANDOC pandoc)
if(NOT KW_PANDOC)
  message(WARNING "pandoc not found: the manual is not built (scripts/deps.sh installs it)")
  return()
endif()
set(KW_MANUAL_DIR ${CMAKE_BINARY_DIR}/manual)
set(KW_MANUAL_SRC ${CMAKE_SOURCE_DIR}/doc/spielanleitung.md)
set(KW_MANUAL_CSS ${CMAKE_SOURCE_DIR}/doc/spielanleitung.css)
file(GLOB KW_MANUAL_KEYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/bilder/*.keys)
add_custom_command(
  OUTPUT ${KW_MANUAL_DIR}/bilder.stamp
  COMMAND bash ${CMAKE_SOURCE_DIR}/doc/render.sh $<TARGET_FILE:RUN> ${CMAKE_BINARY_DIR}/dist
          ${CMAKE_SOURCE_DIR}/doc/bilder ${KW_MANUAL_DIR}/bilder $<TARGET_FILE:kwmanual>
  COMMAND ${CMAKE_COMMAND} -E touch ${KW_MANUAL_DIR}/bilder.stamp
  DEPENDS RUN kwmanual disks ${KW_MANUAL_KEYS} ${CMAKE_SOURCE_DIR}/doc/render.sh
  COMMENT "RUN --headless: the manual's pictures"
  VERBATIM)
add_custom_command(
  OUTPUT ${KW_MANUAL_DIR}/spielanleitung.html
  COMMAND kwmanual ${KW_MANUAL_SRC} ${KW_MANUAL_DIR}/bilder ${KW_MANUAL_DIR}/spielanleitung.md
  COMMAND ${KW_PANDOC} --from markdown --to html5 --standalone --self-contained --toc
          --toc-depth 2 --metadata lang=de --css ${KW_MANUAL_CSS}
          --resource-path ${KW_MANUAL_DIR} -o ${KW_MANUAL_DIR}/spielanleitung.html
          ${KW_MANUAL_DIR}/spielanleitung.md
  WORKING_DIRECTORY ${KW_MANUAL_DIR}
  DEPENDS kwmanual ${KW_MANUAL_DIR}/bilder.stamp ${KW_MANUAL_SRC} ${KW_MANUAL_CSS}
  COMMENT "kwmanual, pandoc: the Spielanleitung"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${KW_MANUAL_DIR}/spielanleitung.html)
install(FILES ${KW_MANUAL_DIR}/spielanleitung.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kurswirbel)
