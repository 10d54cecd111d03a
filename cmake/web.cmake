# The web edition (emcmake cmake): RUN compiled to WebAssembly for the page in web/, and RUN and
# INSTALL for node on the host's files (the tests compare them with the native programs). The
# disks and the font tables come from a native build (KW_NATIVE_BUILD), since the build tools
# must run on the host.
set(KW_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "Native build with the disks (dist/) and the font tables (gen/font)")
set(KW_NATIVE_FONT ${KW_NATIVE_BUILD}/gen/font/fontdata.cpp)
if(NOT EXISTS ${KW_NATIVE_FONT} OR NOT EXISTS ${KW_NATIVE_BUILD}/dist/disk2)
  message(FATAL_ERROR "The web build needs a native build with its disks in ${KW_NATIVE_BUILD} "
                      "(scripts/web.sh makes one), or -DKW_NATIVE_BUILD=DIR.")
endif()

# Literals joined on purpose in tables of texts are no fault here either.
add_compile_options(-Wno-string-concatenation)

# The platform without the PNG writer (the page makes its PNGs from the canvas); headless runs
# write no screenshots here.
file(GLOB KW_PLATFORM_SRC CONFIGURE_DEPENDS ${KW_PLATFORM_DIR}/*.cpp ${KW_PLATFORM_DIR}/backend/headless/*.cpp)
list(REMOVE_ITEM KW_PLATFORM_SRC ${KW_PLATFORM_DIR}/png.cpp)
add_library(kwplatform STATIC ${KW_PLATFORM_SRC} ${KW_PLATFORM_DIR}/backend/web/no_png.cpp ${KW_NATIVE_FONT})

add_library(kwsystem STATIC ${KW_SYSTEM_SRC})
target_link_libraries(kwsystem PUBLIC kwplatform)

set(KW_WEB_COMMON -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# For node: the host's own files (NODERAWFS), headless runs only.
foreach(app run install)
  file(GLOB src CONFIGURE_DEPENDS ${KW_APPS_DIR}/${app}/*.cpp)
  string(TOUPPER ${app} name)
  add_executable(${name}-node ${src})
  target_link_libraries(${name}-node PRIVATE kwsystem)
  target_link_options(${name}-node PRIVATE ${KW_WEB_COMMON} -sNODERAWFS=1 -sENVIRONMENT=node)
endforeach()

file(GLOB KW_WEB_SRC CONFIGURE_DEPENDS ${KW_PLATFORM_DIR}/backend/web/*.cpp)
list(REMOVE_ITEM KW_WEB_SRC ${KW_PLATFORM_DIR}/backend/web/no_png.cpp)
add_library(kwweb STATIC ${KW_WEB_SRC})
target_link_libraries(kwweb PUBLIC kwplatform)
target_compile_definitions(kwweb PUBLIC KW_HAVE_WEB=1)

# For the page: the browser backend, Asyncify for the waiting calls, drive C: in IndexedDB.
file(GLOB KW_RUN_SRC CONFIGURE_DEPENDS ${KW_APPS_DIR}/run/*.cpp)
add_executable(RUN ${KW_RUN_SRC})
target_link_libraries(RUN PRIVATE kwsystem kwweb)
set(KW_WEB_LIB ${KW_PLATFORM_DIR}/backend/web/library_web.js)
target_link_options(RUN PRIVATE ${KW_WEB_COMMON} -sENVIRONMENT=web -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['kw_wait']" -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS']" --js-library ${KW_WEB_LIB})
set_target_properties(RUN PROPERTIES LINK_DEPENDS ${KW_WEB_LIB})

# The page: web/ with the program, the disks packed into one file and the manual when built.
set(KW_PAGE ${CMAKE_BINARY_DIR}/page)
file(GLOB KW_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_target(page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KW_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${KW_PAGE_FILES} ${KW_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:RUN>/RUN.js $<TARGET_FILE_DIR:RUN>/RUN.wasm ${KW_PAGE}
  COMMAND node ${CMAKE_SOURCE_DIR}/web/pack-disks.js ${KW_NATIVE_BUILD}/dist ${KW_PAGE}
          ${KW_NATIVE_BUILD}/manual/spielanleitung.html
  DEPENDS RUN ${KW_PAGE_FILES} ${CMAKE_SOURCE_DIR}/web/pack-disks.js
  COMMENT "Laying out the page in ${KW_PAGE}")


enable_testing()
add_subdirectory(tests/web)
