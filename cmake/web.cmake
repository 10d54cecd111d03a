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

# The platform without the PNG writer (the page makes its PNGs from the canvas); headless runs
# write no screenshots here.
file(GLOB KW_PLATFORM_SRC CONFIGURE_DEPENDS platform/*.cpp platform/backend/headless/*.cpp)
list(REMOVE_ITEM KW_PLATFORM_SRC ${CMAKE_SOURCE_DIR}/platform/png.cpp)
add_library(kwplatform STATIC ${KW_PLATFORM_SRC} platform/backend/web/no_png.cpp ${KW_NATIVE_FONT})

# Every system folder: the folders that hold a subsystem's sources (apps, tools, tests and the
# platform are built on their own).
file(GLOB KW_TOP LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
set(KW_SYSTEM_SRC)
foreach(dir ${KW_TOP})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} AND NOT dir MATCHES
     "^(\\..*|apps|bench|build.*|cmake|content|fuzz|pictures|platform|scripts|tests|tools|web)$")
    file(GLOB_RECURSE src CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND KW_SYSTEM_SRC ${src})
  endif()
endforeach()
add_library(kwsystem STATIC ${KW_SYSTEM_SRC})
target_link_libraries(kwsystem PUBLIC kwplatform)

set(KW_WEB_COMMON -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# For node: the host's own files (NODERAWFS), headless runs only.
foreach(app run install)
  file(GLOB src CONFIGURE_DEPENDS apps/${app}/*.cpp)
  string(TOUPPER ${app} name)
  add_executable(${name}-node ${src})
  target_link_libraries(${name}-node PRIVATE kwsystem)
  target_link_options(${name}-node PRIVATE ${KW_WEB_COMMON} -sNODERAWFS=1 -sENVIRONMENT=node)
endforeach()

enable_testing()
add_subdirectory(tests/web)
