# Plays case 1's swab lab to a win from the ward at the point of the story where the swab is
# ordered (case1_state.cmake; swab_lab.replay into the lab). puzzle_player (puzzle_player.cpp) plays the same headless run
# and follows the cells: every tenth frame it wipes a loose bacterium, cleans a cell carrying
# some or draws up a clean cell where that thing is now, taking the tools from their buttons;
# the game binary then replays that input on its own, so the stages also show the lab repeats
# for the seed. Stops at STAGE to look:
#   talk   the tenth clean cell is in: Dr Okafor praises it in the dialogue bar over the dish
#   won    the talk skipped: back in the ward, whose swab button is gone; the slot
#          keeps the win and holds no loss
# Arguments: GAME PROBE PLAYER DATA TMP REPLAY (swab_lab.replay) STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/puzzle_player.cmake)
set(frames_talk 1)
set(frames_won 1)
stage_frames(unused)
set(swab_tags case1_evening_clue=1 case1_flat=0 case1_flat_clue=1 case1_swab_order=0)
case1_player()
# puzzle_player starts from the same user folder as the stage's run: a copy made before it.
file(REMOVE_RECURSE ${TMP}/player_made)
file(COPY ${TMP}/user/ DESTINATION ${TMP}/player_made)
file(READ ${REPLAY} lab)
file(WRITE ${TMP}/entry.replay "${lab}")
replay_end(${TMP}/entry.replay entry_end)

# The player stops the run once the lab is won; three minutes of play is its limit.
math(EXPR limit "${entry_end} + 9000")
case1_args(args TAGS ${swab_tags})
play_puzzle(swab ${TMP}/entry.replay ${limit} ${TMP}/cells.replay USER ${TMP}/player_made
            ARGS ${args})
if(NOT player_said MATCHES "outcome 10/10\n")
  message(FATAL_ERROR "puzzle_player did not win the lab: ${player_said}")
endif()
file(READ ${TMP}/cells.replay cells)

if(STAGE STREQUAL "talk")
  set(segment "${cells}")
  set(after 90)
else()
  # The skip button of the dialogue bar once the talk is up; its end leads to the ward.
  set(segment "${cells}+90 move 957 746\n+1 down\n+1 up\n+1 move 500 700\n")
  set(after 200)
endif()
file(WRITE ${TMP}/play.replay "${lab}${segment}")
replay_end(${TMP}/play.replay last)
math(EXPR frames "${last} + ${after}")
play_case1(${frames} ${TMP}/play.replay TAGS ${swab_tags})

set(button_teal 2F8A90)  # the tool buttons' face
set(bar 163F45)          # the dialogue bar
if(STAGE STREQUAL "talk")
  # The dialogue bar over the toolbar; the lab's tool buttons still beside the dish.
  expect_pixels(600,720=${bar} 60,280=${button_teal})
elseif(STAGE STREQUAL "won")
  # The ward's floor where its swab button stood; the map button stays.
  expect_pixels(514,666!=${button_teal} 60,726=2E898E)
  expect_slot(HAS "tag case1_swab 1" "tag case1_swab_win 0"
              LACKS "case1_swab_dead" "case1_swab_contaminated")
endif()
