# Plays case 1's MRI scan (variant case1_mri_v1) from the ward at the point of the story where
# Dr Okafor has ordered it (the humidifier and the mister found; case1_state.cmake): the ward's
# "MRI scan" button opens it, a click on the scanner's frame starts the first round. Answers are clicks on the scene's own answer places: the centre of
# the first hotspot whose click command is "action insert N", read from the built scene.
# Stops at STAGE to look:
#   right  the first organ answered at its place: the pause shows its vein picture there
#   won    ten right answers: the talk about the scan skipped, back in the ward, where Dr
#          Okafor orders the blood typing; the slot keeps the outcome
#   lost   no answer three times (each round times out): Dr Okafor tells in the dialogue bar
#   again  that talk skipped, the puzzle reset: a click starts it again, and it takes three
#          more timeouts to lose again (the counts started from 0); the slot has no win
# Answers come from puzzle_player (puzzle_player.cpp), which plays the same headless run and
# clicks, for each organ asked, the middle of the scene's own hotspot that sends its place; the
# game binary then replays that input on its own, so the stages also show the run repeats.
# Arguments: GAME PROBE PLAYER TOOL DATA TMP SCENE (the built case1_mri.mm1) STAGE.
set(vein_colour FF2D6A)  # the veins of variant 1
# The ward's point of the story where the scan is ordered.
set(scan_tags case1_voices_clue=1 case1_mister_clue=1 case1_scan_order=0)
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/puzzle_player.cmake)
set(frames_right 1)
set(frames_won 1)
set(frames_lost 1)
set(frames_again 1)
stage_frames(unused)
case1_player()
# puzzle_player starts from the same user folder as the stage's run: a copy made before any.
file(REMOVE_RECURSE ${TMP}/player_made)
file(COPY ${TMP}/user/ DESTINATION ${TMP}/player_made)

# --- The answer places of the scene ---
execute_process(COMMAND ${TOOL} scene dump ${SCENE} OUTPUT_VARIABLE dump RESULT_VARIABLE dump_rc)
if(NOT dump_rc EQUAL 0)
  message(FATAL_ERROR "cannot dump ${SCENE}")
endif()
string(REGEX MATCHALL "type = 'SPOT'\n[^[]*hit_rect = \\[[0-9, ]+\\]\nclick_command = 'action insert [0-9]+'"
       spots "${dump}")
foreach(spot ${spots})
  string(REGEX MATCH "hit_rect = \\[([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\\]" _ "${spot}")
  math(EXPR cx "(${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}) / 2")
  math(EXPR cy "(${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}) / 2")
  string(REGEX MATCH "insert ([0-9]+)" _ "${spot}")
  if(NOT DEFINED place_${CMAKE_MATCH_1})
    set(place_${CMAKE_MATCH_1} ${cx} ${cy})
  endif()
endforeach()
foreach(n RANGE 7)
  if(NOT DEFINED place_${n})
    message(FATAL_ERROR "the scene has no hotspot sending 'action insert ${n}':\n${dump}")
  endif()
endforeach()

# --- Replay segments, in frames relative to the line before ---
set(away "990 560")  # where the pointer rests, clear of the scan and its display
set(into_scan "# Into the MRI scan from the ward; a click on the display starts the first round.
+40 move 322 666
+1 down
+1 up
+150 move 870 500
+1 down
+1 up
")
# The answers to the first `rounds` rounds, as puzzle_player gave them after the way into the
# scan: the replay segment in `out`, the places it clicked in `out`_places.
function(answers out rounds)
  file(WRITE ${TMP}/entry.replay "${into_scan}")
  replay_end(${TMP}/entry.replay entry_end)
  math(EXPR frames "${entry_end} + 170 * ${rounds} + 100")
  case1_args(args TAGS ${scan_tags})
  play_puzzle(mri ${TMP}/entry.replay ${frames} ${TMP}/answers.replay ROUNDS ${rounds}
              USER ${TMP}/player_made ARGS ${args})
  if(NOT player_said MATCHES "places([ 0-7]*)\n")
    message(FATAL_ERROR "puzzle_player said: ${player_said}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" places)
  string(REPLACE " " ";" places "${places}")
  list(LENGTH places n)
  if(NOT n EQUAL rounds)
    message(FATAL_ERROR "puzzle_player answered ${n} rounds, not ${rounds}: ${player_said}")
  endif()
  file(READ ${TMP}/answers.replay text)
  set(${out} "${text}" PARENT_SCOPE)
  set(${out}_places ${places} PARENT_SCOPE)
endfunction()
# Plays `segment` in the ward where the scan is ordered, stopping `after` frames after its last
# line.
function(play segment after)
  file(WRITE ${TMP}/play.replay "${segment}")
  replay_end(${TMP}/play.replay last)
  math(EXPR frames "${last} + ${after}")
  play_case1(${frames} ${TMP}/play.replay TAGS ${scan_tags})
endfunction()
# The answer places whose centre shows the vein colour in the screenshot.
function(lit_places out)
  set(points "")
  foreach(n RANGE 7)
    list(JOIN place_${n} "," point)
    list(APPEND points ${point})
  endforeach()
  execute_process(COMMAND ${PROBE} pixels ${TMP}/shot.png ${points} OUTPUT_VARIABLE seen)
  string(REGEX MATCHALL "[0-9A-Fa-f]+\n" colours "${seen}")
  set(lit "")
  set(n 0)
  foreach(colour ${colours})
    string(STRIP "${colour}" colour)
    set(near TRUE)
    foreach(at 0 2 4)
      string(SUBSTRING "${colour}" ${at} 2 a)
      string(SUBSTRING "${vein_colour}" ${at} 2 b)
      math(EXPR d "0x${a} - 0x${b}")
      if(d GREATER 40 OR d LESS -40)
        set(near FALSE)
      endif()
    endforeach()
    if(near)
      list(APPEND lit ${n})
    endif()
    math(EXPR n "${n} + 1")
  endforeach()
  set(${out} "${lit}" PARENT_SCOPE)
endfunction()

# The skip button of the dialogue bar.
set(skip_talk "+1 move 957 746\n+1 down\n+1 up\n+1 move ${away}\n")
set(bar 163F45)  # the dialogue bar

if(STAGE STREQUAL "right")
  answers(segment 1)
  play("${into_scan}${segment}" 60)
  lit_places(lit)
  if(NOT lit STREQUAL "${segment_places}")
    message(FATAL_ERROR "after the right answer at place ${segment_places} the pause lit '${lit}'")
  endif()
elseif(STAGE STREQUAL "won")
  # The talk after the tenth right answer is skipped once the bar is up; then back to the ward.
  set(after_win "+180 move 957 746\n+1 down\n+1 up\n+1 move ${away}\n")
  answers(segment 10)
  play("${into_scan}${segment}${after_win}" 150)
  # Back in the ward, Dr Okafor orders the blood typing in the dialogue bar.
  expect_pixels(600,720=${bar} 100,570=7A4B32)
  expect_slot(HAS "tag case1_mri 1" "tag case1_mri_done 0" "state last_location1 case1_intro"
              LACKS "case1_mri_wrong")
elseif(STAGE STREQUAL "lost")
  # Three rounds of 10 seconds and their pauses, then the talk slides in.
  play("${into_scan}" 1990)
  expect_pixels(600,720=${bar} 870,290=020405)
  expect_slot(LACKS "case1_mri_wrong" "tag case1_mri ")
elseif(STAGE STREQUAL "again")
  # The lose line resets the puzzle 2.5 seconds after the talk began (input waits for it); then
  # the talk is skipped, a click starts the puzzle again, and three more timeouts lose again.
  set(restart "+2060 move 957 746\n+1 down\n+1 up\n+1 move ${away}\n+200 move 870 500\n+1 down\n+1 up\n+2 move ${away}\n")
  play("${into_scan}${restart}" 1990)
  expect_pixels(600,720=${bar})
  expect_slot(HAS "tag case1_mri_wrong 0" LACKS "tag case1_mri ")
endif()
