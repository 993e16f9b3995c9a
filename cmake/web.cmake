# The browser build: `kivora` becomes the node program (--replay ... --headless
# replays recordings as the desktop build does) and `kivora_web` the page in
# site/: index.html, the game's js and wasm, and its data package.
set(KIVORA_WEB_DATA "" CACHE PATH "The data folder a native build generated (pictures, sounds, levels)")
if(NOT IS_DIRECTORY "${KIVORA_WEB_DATA}/gfx-1")
  message(FATAL_ERROR "KIVORA_WEB_DATA (${KIVORA_WEB_DATA}) holds no generated data; run scripts/web.sh")
endif()

# Under node the program reads and writes the real files; data/ sits beside the script.
file(CREATE_LINK ${KIVORA_WEB_DATA} ${CMAKE_BINARY_DIR}/data SYMBOLIC)
target_link_options(kivora PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

set(KIVORA_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(kivora_web src/web_main.cpp)
target_link_libraries(kivora_web PRIVATE kivora_app kivora_sdl)
set_target_properties(kivora_web PROPERTIES OUTPUT_NAME kivora RUNTIME_OUTPUT_DIRECTORY ${KIVORA_SITE})

# The data package: pictures, sounds and levels only; the player's files live in the browser's storage.
file(GLOB web_data_items LIST_DIRECTORIES true ${KIVORA_WEB_DATA}/gfx-* ${KIVORA_WEB_DATA}/sfx ${KIVORA_WEB_DATA}/gfx
     ${KIVORA_WEB_DATA}/level*.map)
set(web_preload)
foreach(item ${web_data_items})
  get_filename_component(name ${item} NAME)
  list(APPEND web_preload "SHELL:--preload-file ${item}@/data/${name}")
endforeach()
set(web_page ${CMAKE_SOURCE_DIR}/web)
target_link_options(kivora_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall','UTF8ToString','HEAPU8']" --pre-js ${web_page}/saves.js ${web_preload})
set_property(TARGET kivora_web APPEND PROPERTY LINK_DEPENDS ${web_page}/saves.js)

# The page itself, the game's icons for an installed page, and the service
# worker named after everything the site holds, so that a new build replaces
# the old offline copy.
set(KIVORA_WEB_ICONS "" CACHE PATH "Where the native build made the icon PNGs (its install/ folder)")
set(web_page_files index.html page.css page.js touch.js manifest.webmanifest leaderboard.html leaderboard.js send.js)
set(web_site_files)
foreach(f ${web_page_files})
  add_custom_command(OUTPUT ${KIVORA_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_page}/${f} ${KIVORA_SITE}/${f}
    DEPENDS ${web_page}/${f} VERBATIM)
  list(APPEND web_site_files ${KIVORA_SITE}/${f})
endforeach()
add_custom_command(OUTPUT ${KIVORA_SITE}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/install/kivora.svg ${KIVORA_SITE}/icon.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/install/kivora.svg VERBATIM)
list(APPEND web_site_files ${KIVORA_SITE}/icon.svg)
foreach(size 64 128 256)
  if(EXISTS ${KIVORA_WEB_ICONS}/icon-${size}.png)
    add_custom_command(OUTPUT ${KIVORA_SITE}/icon-${size}.png
      COMMAND ${CMAKE_COMMAND} -E copy ${KIVORA_WEB_ICONS}/icon-${size}.png ${KIVORA_SITE}/icon-${size}.png
      DEPENDS ${KIVORA_WEB_ICONS}/icon-${size}.png VERBATIM)
    list(APPEND web_site_files ${KIVORA_SITE}/icon-${size}.png)
  else()
    message(WARNING "no ${KIVORA_WEB_ICONS}/icon-${size}.png: the installed page has the SVG icon only")
  endif()
endforeach()
add_custom_target(kivora_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${KIVORA_SITE} -DTEMPLATE=${web_page}/service_worker.js
    -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  DEPENDS ${web_site_files} ${web_page}/service_worker.js kivora_web VERBATIM)
