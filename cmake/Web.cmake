# The browser build (emcmake cmake ... -DSHARDPAWS_WEB_LIBS=DIR, driven by script/web): the libraries
# come from script/web-libs (Debian's source packages built with emcc) instead of the desktop's
# packages, under the same target names, so the module list in CMakeLists.txt stays one.
if(NOT SHARDPAWS_WEB_LIBS OR NOT EXISTS ${SHARDPAWS_WEB_LIBS}/paths.cmake)
  message(FATAL_ERROR "The browser build needs SHARDPAWS_WEB_LIBS from script/web-libs (run script/web)")
endif()
include(${SHARDPAWS_WEB_LIBS}/paths.cmake)

include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include ${SHARDPAWS_WEB_INCLUDE})
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE ${SHARDPAWS_WEB_SDL2}/include/SDL2 ${SHARDPAWS_WEB_SDL2}/include)
target_link_libraries(SDL2::SDL2 INTERFACE ${SHARDPAWS_WEB_SDL2}/libSDL2.a)
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE ${SHARDPAWS_WEB_STB}/libstb.a)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${SHARDPAWS_WEB_BULLET}/include)
target_link_libraries(PkgConfig::BULLET INTERFACE ${SHARDPAWS_WEB_BULLET}/libBullet.a)
set(RECAST_INCLUDE_DIR ${SHARDPAWS_WEB_RECAST}/include/recastnavigation)
set(RECAST_LIB ${SHARDPAWS_WEB_RECAST}/libRecast.a)
set(DETOUR_LIB ${RECAST_LIB})
set(DETOURCROWD_LIB ${RECAST_LIB})

# shardpaws_web_page(TARGET): links TARGET as the page's .js + .wasm, with the content, the fonts and
# the browser automation scripts packed into its .data file.
function(shardpaws_web_page target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    # SDL's browser audio resumes its context on the first touch or key through these helpers.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json"
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain,addRunDependency,removeRunDependency]
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/web/scripts@/scripts"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${CMAKE_SOURCE_DIR}/web/scripts/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${packed})
endfunction()
