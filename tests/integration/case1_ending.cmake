# Plays case 1's ending from the ward with every clue found and the scan, the culture of the
# bark swab and the blood typing done (case1_state.cmake), with case1_ending.replay. Stops at
# STAGE to look:
#   talk  (90)   the verdict starts by itself on arrival: the dialogue bar, Dr Okafor asking
#   box   (220)  the talk skipped: the final box names the diagnosis over the ward
#   done  (340)  the box closed: the case map; the slot keeps case 1 as done
# Arguments: GAME PROBE DATA TMP REPLAY STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
set(frames_talk 90)
set(frames_box 220)
set(frames_done 340)
stage_frames(frames)
case1_player()
play_case1(${frames} ${REPLAY}
           TAGS case1_evening_clue=1 case1_diff=0 case1_tidy=0 case1_mister_clue=1 case1_flat=0
                case1_flat_clue=1 case1_shapes=0 case1_shapes_clue=1 case1_voices=0
                case1_voices_clue=1 case1_mri=1 case1_swab=1 case1_bloodlab_v2=1)
set(bar 163F45)       # the dialogue bar
set(teal_box 1B5760)  # the box pictures' panel colour
set(dimmed_wall 555B5A)  # the ward's wall behind a box
if(STAGE STREQUAL "talk")
  # The bar across the bottom with Dr Okafor's portrait (face, glasses) over its frame.
  expect_pixels(600,720=${bar} 100,570=7A4B32 108,590=F2B66D)
elseif(STAGE STREQUAL "box")
  # The final box's panel centred (its edges at x 232 and 792), the ward's wall dimmed behind.
  expect_pixels(250,450=${teal_box} 775,450=${teal_box} 30,100=${dimmed_wall})
elseif(STAGE STREQUAL "done")
  expect_commands("scene case_map")  # the ending went on to the case map
  # Not the ward any more (no dark bed post at its foot's left), and no box over the map.
  expect_pixels(420,600!=174D55 512,300!=${teal_box})
  read_slot(slot)
  foreach(line "tag case1_done 1" "tag case1_verdict 0")
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
endif()
