# Leaves case 1 in the middle of the bedside photos and comes back in a second run of the game
# on the same user folder. The first run is the walk into the ward (walk_to_case1.replay),
# then continue_case1.replay: the photos, one difference found, the pause menu's quit. The
# second run starts without the splash logos (at the main menu, the player loaded), chooses
# Play and timed, and stops at STAGE:
#   map         the case map: case 1's card says "Continue", "Start over" below it
#   continued   the card clicked: the photos as they were left, the orchid's ring on both, no
#               story box and no start box; the slot still holds the level's progress
#   start_over  "Start over", then yes in its warning: the ward with the case abstract again;
#               the level's progress is forgotten
# Arguments: GAME PROBE DATA TMP WALK REPLAY STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
set(frames_map 1)
set(frames_continued 1)
set(frames_start_over 1)
stage_frames(unused)

# First run: the walk and the segment after it; stop at the main menu the quit led to.
file(READ ${WALK} walk)
file(READ ${REPLAY} segment)
file(WRITE ${TMP}/first.replay "${walk}${segment}")
replay_end(${TMP}/first.replay first_end)
math(EXPR first_frames "${first_end} + 150")
run_game(${DATA} ${first_frames} ${TMP}/log_first.txt REPLAY ${TMP}/first.replay)

# slot_has(SLOT WANT LINE...): each "LINE\n" must be in SLOT (WANT 1) or absent (WANT 0).
function(slot_has slot want)
  foreach(line ${ARGN})
    string(FIND "${slot}" "${line}\n" at)
    if(want AND at EQUAL -1)
      message(FATAL_ERROR "stage ${STAGE}: slot 1 lacks '${line}':\n${slot}")
    elseif(NOT want AND NOT at EQUAL -1)
      message(FATAL_ERROR "stage ${STAGE}: slot 1 still holds '${line}':\n${slot}")
    endif()
  endforeach()
endfunction()

# The level left unfinished records where the player was and what was found there.
read_slot(slot)
slot_has("${slot}" 1 "state last_location1 case1_diff" "tag case1_diff_started 0"
         "tag case1_diff_ring_orchid 1" "tag case1_intro_seen 1")

# Second run: no logos, so the main menu comes first and greets the saved player.
file(MAKE_DIRECTORY ${TMP}/game)
file(CREATE_LINK ${DATA}/data ${TMP}/game/data SYMBOLIC)
set(second "# Play, timed, then the case map.
+150 move 800 140
+1 down
+1 up
+30 move 512 357
+1 down
+1 up
")
if(STAGE STREQUAL "continued")
  string(APPEND second "# Case 1's card.\n+100 move 210 300\n+1 down\n+1 up\n")
elseif(STAGE STREQUAL "start_over")
  string(APPEND second "# Start over, and yes in the warning.\n+100 move 210 534\n+1 down\n+1 up\n"
         "+30 move 415 466\n+1 down\n+1 up\n")
endif()
file(WRITE ${TMP}/second.replay "${second}")
replay_end(${TMP}/second.replay second_end)
math(EXPR second_frames "${second_end} + 120")
run_game(${TMP}/game ${second_frames} ${TMP}/log_second.txt REPLAY ${TMP}/second.replay
         SCREENSHOT ${TMP}/shot.png)
string(REPLACE ";" "\n" commands "${game_trace}")
# spawned(COMMAND OUT): how often the run started COMMAND, with any arguments after it.
function(spawned command out)
  count_commands("${command}( .*)?" n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()
spawned("buttonbox 1" name_entries)
if(NOT name_entries EQUAL 0)
  message(FATAL_ERROR "the second run asked for a name: the player was not loaded:\n${commands}")
endif()

set(amber F2B66D)     # the "Continue" band
set(teal_button 2F8A90)
set(teal_box 1B5760)
if(STAGE STREQUAL "map")
  expect_pixels(160,433=${amber} 128,534=${teal_button} 512,300!=${teal_box})
elseif(STAGE STREQUAL "continued")
  spawned("storybox" stories)
  spawned("buttonbox 18" starts)
  spawned("scene last_location1" levels)
  if(NOT stories EQUAL 0 OR NOT starts EQUAL 0 OR NOT levels EQUAL 1)
    message(FATAL_ERROR "continuing should go straight back to the photos:\n${commands}")
  endif()
  # The orchid's amber ring on both photos (found in the first run), the toolbar below.
  expect_pixels(207,118=${amber} 719,118=${amber} 164,185=${amber} 676,185=${amber}
                300,700=123F46)
  read_slot(slot)
  slot_has("${slot}" 1 "tag case1_diff_ring_orchid 1" "tag case1_diff_started 0")
elseif(STAGE STREQUAL "start_over")
  spawned("buttonbox 18 restartcase1" warnings)
  spawned("storybox case1" stories)
  if(NOT warnings EQUAL 1 OR NOT stories EQUAL 1)
    message(FATAL_ERROR "start over should warn once and show the abstract again:\n${commands}")
  endif()
  # The abstract in its clue-box frame (centred: x 232..792) over the ward, which it dims (the
  # wall E6F5F2 undimmed), as on the first arrival.
  expect_pixels(250,450=${teal_box} 775,450=${teal_box} 220,450=555B5A)
  read_slot(slot)
  slot_has("${slot}" 0 "tag case1_diff_ring_orchid 1" "tag case1_diff_started 0")
endif()
