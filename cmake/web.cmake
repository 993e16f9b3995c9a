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
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" --pre-js ${web_page}/pre.js ${web_preload})
set_property(TARGET kivora_web APPEND PROPERTY LINK_DEPENDS ${web_page}/pre.js)

# The page itself.
set(web_page_files index.html page.css page.js)
foreach(f ${web_page_files})
  add_custom_command(TARGET kivora_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page}/${f} ${KIVORA_SITE}/${f})
endforeach()
