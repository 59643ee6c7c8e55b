# Plays case 1's bedside photos, the first difference level, to its end: the walk into the
# ward (walk_to_case1.replay), then difference_level.replay in frames relative to the walk's
# end. Stops at STAGE, counted in frames after the walk's last event, to look:
#   penalty (+248)  three misses in a row in timed mode opened the "miss" box
#   ring    (+1773) the hint button put a ring of sparks round the newspaper
#   talk    (+2058) every difference found, one of them through the other photo: the
#                   nurse talks about them in the dialogue bar, worried
#   done    (+2298) the talk skipped, back in the ward: the orchid's clue box is open;
#                   the slot keeps the outcome
# Arguments: GAME PROBE DATA TMP WALK REPLAY STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
replay_end(${WALK} walk_end)
math(EXPR frames_penalty "${walk_end} + 248")
math(EXPR frames_ring "${walk_end} + 1773")
math(EXPR frames_talk "${walk_end} + 2058")
math(EXPR frames_done "${walk_end} + 2298")
stage_frames(frames)
file(READ ${WALK} walk)
file(READ ${REPLAY} level)
file(WRITE ${TMP}/play.replay "${walk}${level}")
run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${TMP}/play.replay SCREENSHOT ${TMP}/shot.png)

set(teal_box 1B5760)  # the box pictures' panel colour
if(STAGE STREQUAL "penalty")
  # The box over both photos with its ok button; the toolbar below with the clock.
  expect_pixels(300,400=${teal_box} 512,466=2E898E 900,300!=${teal_box})
elseif(STAGE STREQUAL "ring")
  # White sparks on a circle round the newspaper on the morning chair (centre 110,423).
  expect_pixels(110,390=FFFFFF 80,420=FFFFFF 140,420=FFFFFF)
elseif(STAGE STREQUAL "talk")
  # The bar across the bottom, the first letter of "Nurse Ines:" typed in the speaker's
  # colour, the nurse's portrait (skin and cap's cross) over its frame.
  expect_pixels(600,720=163F45 230,662=8CE6D2 105,590=C98E62 108,547=E98A6B)
elseif(STAGE STREQUAL "done")
  expect_pixels(300,400=${teal_box} 512,512=2E898E)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  # The level is done (its tag 0, its progress states gone), its completion event set the
  # ward's clue tag, and the case clock lost 62 seconds: 35 of play and 27 more for the
  # penalty's 3 seconds at ten times the speed.
  # The skipped talk counts as heard: its tag is set.
  foreach(line "tag case1_diff 0" "tag case1_evening_clue 1" "tag case1_level_time 538"
          "tag case1_bedside 0")
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
  foreach(gone "case1_diff_started" "case1_diff_item" "case1_diff_found")
    string(FIND "${slot}" "${gone}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "slot 1 still holds '${gone}' after the level ended:\n${slot}")
    endif()
  endforeach()
endif()
