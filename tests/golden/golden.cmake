# The golden runs: recordings kept in tests/golden, replayed by test_golden.
# Recording them again after a deliberate change of behaviour is one command:
#   cmake --build build --target golden_runs
add_executable(kivora_record_golden_runs ${CMAKE_CURRENT_SOURCE_DIR}/golden/recorder/record_golden_runs.cpp)
target_link_libraries(kivora_record_golden_runs PRIVATE kivora_test_support)
add_custom_target(golden_runs
  COMMAND kivora_record_golden_runs ${CMAKE_CURRENT_SOURCE_DIR}/golden
  COMMENT "Recording the golden runs into tests/golden"
  VERBATIM)
if(TARGET kivora_data)
  add_dependencies(kivora_record_golden_runs kivora_data)
endif()

# The command line's replay: its result line, and exit 2 on a damaged recording.
if(TARGET kivora)
  add_test(NAME golden_replay_command
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/golden/replay_command.sh $<TARGET_FILE:kivora>
            ${CMAKE_CURRENT_SOURCE_DIR}/golden/menus_session.krec)
endif()
