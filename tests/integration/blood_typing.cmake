# Plays case 1's blood typing from the ward at the point of the story where Dr Okafor has
# ordered it (the scan done; case1_state.cmake), with blood_typing.replay, whose frames count
# from the run's start. Stops at STAGE to look:
#   reaction  anti-B made Mr Hale's blood clump: the clumps in the dish, Clara says so
#   wrong     all three tested, B+ chosen and submitted: Dr Okafor explains the rule
#   done      the bench tested again, B- submitted: back in the ward, the button gone; the
#             slot keeps the outcome
# Arguments: GAME PROBE DATA TMP REPLAY STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
set(frames_reaction 946)
set(frames_wrong 1553)
set(frames_done 3109)
stage_frames(frames)
case1_player()
play_case1(${frames} ${REPLAY} TAGS case1_voices_clue=1 case1_mister_clue=1 case1_scan_order=0
           case1_mri=1 case1_bloods_order=0)

if(STAGE STREQUAL "reaction")
  # Clumps (dark red) on pale serum in the dish; the bar with Clara's name and portrait.
  expect_pixels(486,498=7A1219 558,488=7A1219 600,500=F2C9B8 600,720=163F45 230,662=80D7C4
                100,590=F0C9A8)
elseif(STAGE STREQUAL "wrong")
  # Dr Okafor talks in the bar (his portrait's face and glasses).
  expect_pixels(600,720=163F45 100,570=7A4B32 108,590=F2B66D)
elseif(STAGE STREQUAL "done")
  # The ward, its floor where the blood lab's button stood; the map button still there.
  expect_pixels(706,666=D0E6E3 640,660=D0E6E3 130,726=2F8A90)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  # The right answer ran the variant's event (its tag), after the wrong answer's talk and the
  # reaction talks were heard (a dialogue's tag is 0 once it has ended).
  foreach(line "tag case1_bloodlab_v2 1" "tag case1_typing_wrong 0" "tag case1_typing_reaction 0"
          "tag case1_typing_noreaction 0" "tag case1_typed 0")
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
  string(FIND "${slot}" "case1_typing_nosubmit" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the early-answer talk ran, yet every answer came after three tests:\n${slot}")
  endif()
endif()
