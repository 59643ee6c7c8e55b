# Plays case 1's swab lab from the ward at the point of the story where Dr Okafor has ordered
# the culture of the bark swab (Mr Hale's flat done; case1_state.cmake), left alone until it is
# lost, then skipped. Stops at STAGE to look:
#   lab    the lab runs: the dish with its rim, the two tool buttons, the toolbar without tabs
#          and with the skip-puzzle button
#   again  every cell died: the nurse said so in a dialogue whose end ran "action reset", and
#          the lab runs again: over the dish the pointer is the syringe
#   done   the skip-puzzle button ran the lab's event: back in the ward, whose swab button is
#          gone; the slot keeps the outcome
# The lab's segment (swab_lab.replay) is written in frames from the run's start, and so are the
# stages below; while the lab runs a click on the toolbar strip every second reads through any
# dialogue (such clicks reach no cell), then swab_lab_skip.replay presses skip.
# Arguments: GAME PROBE DATA TMP REPLAY SKIP STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
set(walk_end 0)  # the frames count from the run's start
set(reading_clicks 110)  # one a second: the lab is lost once (after about 76 s) in between
math(EXPR frames_lab "${walk_end} + 500")
math(EXPR frames_again "${walk_end} + 110 + 50 * ${reading_clicks} + 40")
math(EXPR frames_done "${walk_end} + 110 + 50 * ${reading_clicks} + 250")
stage_frames(frames)
case1_player()
file(READ ${REPLAY} lab)
set(reading "")
foreach(i RANGE 1 ${reading_clicks})
  string(APPEND reading "+48 down\n+1 up\n+1 move 500 700\n")
endforeach()
# Before the skip the pointer goes over the dish, where the running lab draws its tool.
string(APPEND reading "+10 move 420 330\n")
file(READ ${SKIP} skip)
file(WRITE ${TMP}/play.replay "${lab}${reading}${skip}")
play_case1(${frames} ${TMP}/play.replay
           TAGS case1_evening_clue=1 case1_flat=0 case1_flat_clue=1 case1_swab_order=0)


set(button_teal 2F8A90)  # the tool buttons' face
set(bench 17505A)        # the bench round the dish
if(STAGE STREQUAL "lab")
  # The syringe and swab buttons, the bench where the tabs would be, the skip button's teal
  # cross on the toolbar, the agar in the dish's middle and the rim's pale glass at its top.
  expect_pixels(60,280=${button_teal} 900,280=${button_teal} 260,628=${bench} 88,690=2C8589
                507,18=C9DDDD 300,30=${bench})
elseif(STAGE STREQUAL "again")
  # The syringe's pale barrel and dark plunger drawn at the pointer (420, 330): the lab runs
  # again after the loss. The counters start afresh (no pixels checked for the text).
  expect_pixels(447,357=E6E4E3 458,368=163F45 60,280=${button_teal})
elseif(STAGE STREQUAL "done")
  # The ward's floor where its swab button stood; the map button stays.
  expect_pixels(514,666!=${button_teal} 60,726=2E898E)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  # The lost lab's dialogue was heard to its end, and the skip set the lab's tag.
  foreach(line "tag case1_swab_dead 0" "tag case1_swab 1")
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
endif()
