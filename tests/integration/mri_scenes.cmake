# The three MRI scenes of the demo hold what their puzzle variant needs: the entry event that
# starts it, the eight organ pictures and the variant's eight vein pictures, all hidden until
# the puzzle shows them, and a hotspot for each answer place 0 to 7 (the puzzle would log the
# pieces it misses and play without them).
# Arguments: TOOL STAGE_DIR (the built scenes' folder).
foreach(entry "case1_mri;1" "test_mri2;2" "test_mri3;3" "case3_mri;3")
  list(GET entry 0 scene)
  list(GET entry 1 variant)
  execute_process(COMMAND ${TOOL} scene dump ${STAGE_DIR}/${scene}.mm1
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot dump ${scene}.mm1")
  endif()
  set(wanted "command = 'puzzle mri case${variant}_mri_v1'")
  foreach(i RANGE 7)
    list(APPEND wanted
         "name = 'scenes\\\\mri\\\\organ${i}.png'\nposition = \\[[0-9, .]+\\]\nvisible_condition = '0'"
         "name = 'scenes\\\\mri\\\\vein${i}_${variant}.png'\nposition = \\[[0-9, .]+\\]\nvisible_condition = '0'"
         "click_command = 'action insert ${i}'")
  endforeach()
  foreach(pattern ${wanted})
    if(NOT dump MATCHES "${pattern}")
      message(FATAL_ERROR "${scene}: no '${pattern}' in\n${dump}")
    endif()
  endforeach()
endforeach()
