# The real game under a virtual X display, driven from the launcher to the end.
if(TARGET kivora)
  add_test(NAME e2e_smoke COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/smoke.sh $<TARGET_FILE:kivora>)
  set_tests_properties(e2e_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# End-to-end runs of the real game under Xvfb, each from a private copy of the
# build; screenshots land in <build>/e2e-artifacts/<test>/.
if(TARGET kivora)
  set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
  add_test(NAME command_line COMMAND bash ${E2E_DIR}/command_line.sh $<TARGET_FILE:kivora> ${PROJECT_VERSION})
  foreach(script player_session first_run_files read_only_data missing_picture recorded_session no_display
                 signals_and_streams window_limits)
    add_test(NAME e2e_${script} COMMAND bash ${E2E_DIR}/${script}.sh $<TARGET_FILE:kivora>)
  endforeach()
  # Limits are generous: CI's two cores may be busy with other work.
  set_tests_properties(e2e_player_session PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  set_tests_properties(e2e_recorded_session PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  set_tests_properties(e2e_first_run_files e2e_missing_picture e2e_no_display PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  set_tests_properties(e2e_signals_and_streams PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
  set_tests_properties(e2e_window_limits PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)
  set_tests_properties(e2e_read_only_data PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)
  # No display: everything here ends before a window would open, or runs headless.
  add_test(NAME e2e_files_under_attack
    COMMAND bash ${E2E_DIR}/files_under_attack.sh $<TARGET_FILE:kivora> ${CMAKE_CURRENT_SOURCE_DIR}/golden)
  set_tests_properties(e2e_files_under_attack PROPERTIES TIMEOUT 600)
  add_test(NAME e2e_window_mode COMMAND bash ${E2E_DIR}/window_mode.sh $<TARGET_FILE:kivora>)
  set_tests_properties(e2e_window_mode PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)
  # Installs the build into a temporary prefix (the install rules need the data folder).
  if(TARGET kivora_install_files)
    add_test(NAME e2e_installed_game COMMAND bash ${E2E_DIR}/installed_game.sh $<TARGET_FILE:kivora>)
    set_tests_properties(e2e_installed_game PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  endif()
  # A hiscore sent to a real server on 127.0.0.1.
  if(TARGET kivora-server)
    add_test(NAME e2e_hiscore_send
      COMMAND bash ${E2E_DIR}/hiscore_send.sh $<TARGET_FILE:kivora> $<TARGET_FILE:kivora-server>)
    set_tests_properties(e2e_hiscore_send PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  endif()
  # Sends the close request a window manager sends; Xvfb runs without one.
  pkg_check_modules(E2E_X11 IMPORTED_TARGET x11)
  if(E2E_X11_FOUND)
    add_executable(e2e_close_window ${E2E_DIR}/close_window.c)
    target_link_libraries(e2e_close_window PRIVATE PkgConfig::E2E_X11)
    add_test(NAME e2e_close_while_loading
      COMMAND bash ${E2E_DIR}/close_while_loading.sh $<TARGET_FILE:kivora> $<TARGET_FILE:e2e_close_window>)
    set_tests_properties(e2e_close_while_loading PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endif()
endif()

# The Debian package: built with CPack, checked with lintian and the validators.
if(TARGET kivora_install_files)
  add_test(NAME package_check COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/check_package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_check PROPERTIES TIMEOUT 600)
endif()

# Every place by day, in the darkest evening and at night in both picture sets, and the HUD with one and
# two players: frames to look at, kept in <build>/e2e-artifacts/look/.
if(TARGET kivora_snapshot)
  add_test(NAME look_gallery
    COMMAND kivora_snapshot --gallery ${CMAKE_BINARY_DIR}/e2e-artifacts/look)
  set_tests_properties(look_gallery PROPERTIES TIMEOUT 300)
endif()
