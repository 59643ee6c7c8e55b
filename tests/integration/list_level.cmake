# Plays case 1's list levels in Mr Hale's flat after the walk into the ward
# (walk_to_case1.replay, then the level's own replay in frames counted from the walk's end).
# Stops at STAGE to look:
#   list   the words list: the orchid heads it, found and struck through; the other entries open
#   done   every entry found (the bark mix with the swab after a wrong tool), back in the ward
#          with the bark mix's clue box; the slot keeps the outcome
# Arguments: GAME PROBE DATA TMP WALK REPLAY STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
replay_end(${WALK} walk_end)
replay_end(${REPLAY} level_end)  # relative: the segment's length
math(EXPR frames_list "${walk_end} + 280")
math(EXPR frames_done "${walk_end} + ${level_end} + 260")
stage_frames(frames)
file(READ ${WALK} walk)
file(READ ${REPLAY} level)
file(WRITE ${TMP}/play.replay "${walk}${level}")
run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${TMP}/play.replay SCREENSHOT ${TMP}/shot.png)

# Fails unless every "tag NAME VALUE" line of LINES is in slot 1 and no tag or state of GONE is.
function(expect_slot lines gone)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  foreach(line ${lines})
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
  foreach(name ${gone})
    string(FIND "${slot}" "${name}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "slot 1 still holds '${name}' after the level ended:\n${slot}")
    endif()
  endforeach()
endfunction()

if(STAGE STREQUAL "list")
  expect_pixels(${LIST_PIXELS})
elseif(STAGE STREQUAL "done")
  expect_pixels(${DONE_PIXELS})
  expect_slot("tag case1_flat 0;tag case1_flat_clue 1;tag case1_swabbed_bark 1;tag case1_tool_nomatch 1"
              "case1_flat_started;case1_flat_item;case1_flat_found")
endif()
