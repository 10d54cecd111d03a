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
