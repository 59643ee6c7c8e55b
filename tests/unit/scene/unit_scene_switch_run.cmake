# The real game, headless, on a two-scene fixture built in the test.
if(TARGET larkspur)
  larkspur_unit_test(unit_scene_switch_run SOURCES scene_switch_run_test.cpp
    LIBS larkspur_scene larkspur_platform)
  target_compile_definitions(unit_scene_switch_run PRIVATE LARKSPUR_GAME="$<TARGET_FILE:larkspur>")
  add_dependencies(unit_scene_switch_run larkspur)
endif()
