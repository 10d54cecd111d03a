# Converts the system's console fonts (Debian package console-data) into the 8x8 and 8x16 glyph
# tables of kwplatform. Nothing derived from those fonts is kept in the source tree.
find_package(ZLIB REQUIRED)

set(KW_CONSOLEFONTS /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")

# Tried in this order per glyph: a PC-style font in code page order first, then fonts with
# Unicode tables for what it lacks.
set(KW_FONTS_8X8 cp865-8x8.psf.gz@cp865 lat1-08.psf.gz LatArCyrHeb-08.psf.gz Cyr_a8x8.psf.gz
    cp857-8x8.psf.gz iso01.f08.psf.gz)
set(KW_FONTS_8X16 default8x16.psf.gz lat1-16.psf.gz)

set(KW_FONT_ARGS)
set(KW_FONT_FILES)
foreach(kind 8X8 8X16)
  string(TOLOWER ${kind} flag)
  list(APPEND KW_FONT_ARGS --${flag})
  foreach(entry ${KW_FONTS_${kind}})
    string(REGEX REPLACE "@.*$" "" file ${entry})
    if(NOT EXISTS ${KW_CONSOLEFONTS}/${file})
      message(FATAL_ERROR "Console font ${KW_CONSOLEFONTS}/${file} is missing: install the "
                          "package console-data (scripts/deps.sh does).")
    endif()
    list(APPEND KW_FONT_ARGS ${KW_CONSOLEFONTS}/${entry})
    list(APPEND KW_FONT_FILES ${KW_CONSOLEFONTS}/${file})
  endforeach()
endforeach()

# The converter shares the code page table of the platform.
add_executable(fontconv ${KW_PLATFORM_DIR}/fontconv/fontconv.cpp ${KW_PLATFORM_DIR}/cp437.cpp)
target_include_directories(fontconv PRIVATE ${KW_LAYERS}/01-platform)
target_link_libraries(fontconv PRIVATE ZLIB::ZLIB)
set_target_properties(fontconv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host)

set(KW_FONT_DATA ${KW_GEN}/font/fontdata.cpp)
add_custom_command(
  OUTPUT ${KW_FONT_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KW_GEN}/font
  COMMAND fontconv ${KW_FONT_DATA} ${KW_FONT_ARGS}
  DEPENDS fontconv ${KW_FONT_FILES}
  COMMENT "Converting the console fonts into glyph tables"
  VERBATIM)
target_sources(kwplatform PRIVATE ${KW_FONT_DATA})
