# The real game under a virtual X display, driven from the launcher to the end.
if(TARGET kivora)
  add_test(NAME e2e_smoke COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/smoke.sh $<TARGET_FILE:kivora>)
  set_tests_properties(e2e_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
