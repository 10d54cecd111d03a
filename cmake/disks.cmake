# Lays out the distribution disks build/dist/disk1..3 from the programs and the generated files.
# Generated data files come from ${KW_GEN}/data (content), pictures from ${KW_GEN}/pictures; names
# missing there are taken from the stand-ins in ${KW_GEN}/standin.
set(KW_DISK_DEPS RUN kwinstall kwpic kwdata)
foreach(t kw_content kw_pictures)
  if(TARGET ${t})
    list(APPEND KW_DISK_DEPS ${t})
  endif()
endforeach()
add_custom_target(standins
  COMMAND kwpic standin ${KW_GEN}/standin
  DEPENDS kwpic
  COMMENT "Writing stand-in pictures and data")
add_custom_target(disks ALL
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/layout-disks.sh ${CMAKE_BINARY_DIR}
  DEPENDS ${KW_DISK_DEPS} standins
  COMMENT "Laying out the distribution disks in ${CMAKE_BINARY_DIR}/dist")

# The intro music: kwmusic compiles content/music.txt into ${KW_GEN}/music/MB.CMS, which the
# layout puts on both program disks in place of the stand-in.
kw_app(kwmusic kwmusic kwtools)
set(KW_MUSIC_OUT ${KW_GEN}/music/MB.CMS)
add_custom_command(OUTPUT ${KW_MUSIC_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KW_GEN}/music
  COMMAND kwmusic ${CMAKE_SOURCE_DIR}/content/music.txt ${KW_MUSIC_OUT}
  DEPENDS kwmusic ${CMAKE_SOURCE_DIR}/content/music.txt
  COMMENT "kwmusic: content/music.txt -> MB.CMS"
  VERBATIM)
add_custom_target(kw_music DEPENDS ${KW_MUSIC_OUT})
add_dependencies(disks kw_music)
