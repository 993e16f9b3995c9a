# SDL2, SDL2_mixer (waves only), libpng and zlib for the browser build, compiled
# from Debian's own source packages (scripts/web.sh fetches them with
# `apt-get source`): emscripten's ports would download them, and Debian's
# emscripten keeps its cache read-only. Being targets of this build, they are
# compiled once into the build folder and reused by every later build.
set(KIVORA_WEB_SOURCES "" CACHE PATH "Folder holding the unpacked Debian sources of SDL2, SDL2_mixer, libpng and zlib")

function(kivora_web_source_dir out pattern)
  file(GLOB found LIST_DIRECTORIES true "${KIVORA_WEB_SOURCES}/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
  if(NOT found)
    message(FATAL_ERROR "${pattern} not found under KIVORA_WEB_SOURCES (${KIVORA_WEB_SOURCES}); run scripts/web.sh")
  endif()
  list(GET found 0 dir)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

kivora_web_source_dir(WEB_ZLIB_DIR "zlib-*")
kivora_web_source_dir(WEB_PNG_DIR "libpng1.6-*")
kivora_web_source_dir(WEB_SDL_DIR "libsdl2-2*")
kivora_web_source_dir(WEB_MIXER_DIR "libsdl2-mixer-*")

# Without this emscripten puts its own old SDL 1 headers on every include path.
add_compile_options(-sUSE_SDL=0)

# Third-party code: optimised, its warnings are not ours to fix.
set(web_dep_options -O2 -w)

add_library(web_zlib STATIC)
foreach(f adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees
          uncompr zutil)
  target_sources(web_zlib PRIVATE ${WEB_ZLIB_DIR}/${f}.c)
endforeach()
target_include_directories(web_zlib SYSTEM PUBLIC ${WEB_ZLIB_DIR})
target_compile_options(web_zlib PRIVATE ${web_dep_options})

add_library(web_png STATIC)
foreach(f png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
          pngwtran pngwutil)
  target_sources(web_png PRIVATE ${WEB_PNG_DIR}/${f}.c)
endforeach()
configure_file(${WEB_PNG_DIR}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/web-deps/png/pnglibconf.h COPYONLY)
target_include_directories(web_png SYSTEM PUBLIC ${WEB_PNG_DIR} ${CMAKE_BINARY_DIR}/web-deps/png)
target_compile_options(web_png PRIVATE ${web_dep_options})
target_link_libraries(web_png PUBLIC web_zlib)

# The file list of emscripten's own SDL2 recipe, with the files SDL 2.26 added since.
set(web_sdl_sources
  SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c SDL_utils.c
  atomic/SDL_atomic.c atomic/SDL_spinlock.c
  audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c
  audio/SDL_wave.c audio/emscripten/SDL_emscriptenaudio.c audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c
  cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c
  events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c events/SDL_events.c
  events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c events/SDL_mouse.c
  events/SDL_quit.c events/SDL_scancode_tables.c events/SDL_touch.c events/SDL_windowevents.c
  file/SDL_rwops.c filesystem/emscripten/SDL_sysfilesystem.c
  haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c
  joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
  joystick/virtual/SDL_virtualjoystick.c joystick/emscripten/SDL_sysjoystick.c
  loadso/dlopen/SDL_sysloadso.c locale/SDL_locale.c locale/emscripten/SDL_syslocale.c
  main/dummy/SDL_dummy_main.c misc/SDL_url.c misc/dummy/SDL_sysurl.c
  power/SDL_power.c power/emscripten/SDL_syspower.c
  render/SDL_d3dmath.c render/SDL_render.c render/SDL_yuv_sw.c
  render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c
  render/software/SDL_blendfillrect.c render/software/SDL_blendline.c render/software/SDL_blendpoint.c
  render/software/SDL_drawline.c render/software/SDL_drawpoint.c render/software/SDL_render_sw.c
  render/software/SDL_rotate.c render/software/SDL_triangle.c
  sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c
  stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c stdlib/SDL_qsort.c
  stdlib/SDL_stdlib.c stdlib/SDL_string.c stdlib/SDL_strtokr.c
  thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c thread/generic/SDL_syssem.c
  thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
  timer/SDL_timer.c timer/unix/SDL_systimer.c
  video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c
  video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c
  video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c
  video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_vulkan_utils.c
  video/SDL_yuv.c video/yuv2rgb/yuv_rgb.c
  video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
  video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c
  video/emscripten/SDL_emscriptenvideo.c
  video/dummy/SDL_nullevents.c video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c)
list(TRANSFORM web_sdl_sources PREPEND ${WEB_SDL_DIR}/src/)
add_library(web_sdl2 STATIC ${web_sdl_sources})
target_include_directories(web_sdl2 SYSTEM PUBLIC ${WEB_SDL_DIR}/include)
target_compile_options(web_sdl2 PRIVATE ${web_dep_options})

add_library(web_sdl2_mixer STATIC)
foreach(f mixer.c music.c effect_position.c effect_stereoreverse.c effects_internal.c utils.c codecs/load_aiff.c
          codecs/load_voc.c codecs/mp3utils.c codecs/music_wav.c)
  target_sources(web_sdl2_mixer PRIVATE ${WEB_MIXER_DIR}/src/${f})
endforeach()
target_include_directories(web_sdl2_mixer SYSTEM PUBLIC ${WEB_MIXER_DIR}/include)
target_include_directories(web_sdl2_mixer PRIVATE ${WEB_MIXER_DIR}/src ${WEB_MIXER_DIR}/src/codecs)
target_compile_definitions(web_sdl2_mixer PRIVATE MUSIC_WAV)
target_compile_options(web_sdl2_mixer PRIVATE ${web_dep_options})
target_link_libraries(web_sdl2_mixer PUBLIC web_sdl2)

# What the SDL back end links in place of the desktop's pkg-config packages.
add_library(kivora_web_deps INTERFACE)
target_link_libraries(kivora_web_deps INTERFACE web_sdl2_mixer web_sdl2 web_png web_zlib)
# SDL's audio and its callbacks reach these JS helpers; the link keeps them.
file(WRITE ${CMAKE_BINARY_DIR}/web-deps/library_funcs.json "['$autoResumeAudioContext','$dynCall']")
target_link_options(kivora_web_deps INTERFACE -sUSE_SDL=0 -lEGL -lGL
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-deps/library_funcs.json")
