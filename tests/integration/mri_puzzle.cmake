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
# The organs come in an order fixed by the seed and by everything the run drew from the
# random generator before. RIGHT_PLACES is that order as answer places; when the run changes
# and the order no longer wins, the script finds the order again by playing each round once
# (the pause after any answer shows the organ's vein at its right place) and says so.
# Arguments: GAME PROBE TOOL DATA TMP SCENE (the built case1_mri.mm1) STAGE.
set(RIGHT_PLACES 6 4 5 6 0 3 2 7 3 5)
set(vein_colour FF2D6A)  # the veins of variant 1
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
set(frames_right 1)
set(frames_won 1)
set(frames_lost 1)
set(frames_again 1)
stage_frames(unused)
case1_player()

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
# One click per round at the answer places given, 170 frames apart: 41 frames into a round,
# then the 2.5-second pause.
function(answers out)
  set(text "")
  set(wait 39)
  foreach(place ${ARGN})
    text_click(click ${place_${place}} ${wait})
    string(APPEND text "${click}")
    set(wait 166)
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(text_click out x y wait)
  set(${out} "+${wait} move ${x} ${y}\n+1 down\n+1 up\n+2 move ${away}\n" PARENT_SCOPE)
endfunction()
# Plays `segment` in the ward where the scan is ordered, stopping `after` frames after its last
# line.
function(play segment after)
  file(WRITE ${TMP}/play.replay "${segment}")
  replay_end(${TMP}/play.replay last)
  math(EXPR frames "${last} + ${after}")
  play_case1(${frames} ${TMP}/play.replay
             TAGS case1_voices_clue=1 case1_mister_clue=1 case1_scan_order=0)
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
# Finds the right places round by round: answer the rounds known, answer the next at place 0
# and look where its vein lights up in the pause.
function(find_right_places out count)
  set(found "")
  foreach(round RANGE 1 ${count})
    answers(known ${found} 0)
    play("${into_scan}${known}" 60)
    lit_places(lit)
    list(LENGTH lit n)
    if(NOT n EQUAL 1)
      message(FATAL_ERROR "round ${round}: the pause lit ${n} answer places (${lit}), not one")
    endif()
    list(APPEND found ${lit})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
function(expect_slot)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  cmake_parse_arguments(S "" "" "HAS;LACKS" ${ARGN})
  foreach(line ${S_HAS})
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "stage ${STAGE}: slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
  foreach(part ${S_LACKS})
    string(FIND "${slot}" "${part}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "stage ${STAGE}: slot 1 holds '${part}':\n${slot}")
    endif()
  endforeach()
endfunction()

# The skip button of the dialogue bar.
set(skip_talk "+1 move 957 746\n+1 down\n+1 up\n+1 move ${away}\n")
set(bar 163F45)  # the dialogue bar

if(STAGE STREQUAL "right")
  list(GET RIGHT_PLACES 0 first)
  answers(segment ${first})
  play("${into_scan}${segment}" 60)
  lit_places(lit)
  if(NOT lit STREQUAL "${first}")
    # The order moved with the run: the first right place is where the pause lights up.
    find_right_places(RIGHT_PLACES 1)
    message(STATUS "the first right place is now ${RIGHT_PLACES} (update RIGHT_PLACES)")
    list(GET RIGHT_PLACES 0 first)
    answers(segment ${first})
    play("${into_scan}${segment}" 60)
    lit_places(lit)
  endif()
  if(NOT lit STREQUAL "${first}")
    message(FATAL_ERROR "after the right answer at place ${first} the pause lit '${lit}'")
  endif()
elseif(STAGE STREQUAL "won")
  # The talk after the tenth right answer is skipped once the bar is up; then back to the ward.
  set(after_win "+180 move 957 746\n+1 down\n+1 up\n+1 move ${away}\n")
  answers(segment ${RIGHT_PLACES})
  play("${into_scan}${segment}${after_win}" 150)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1 OUTPUT_VARIABLE slot)
  if(NOT slot MATCHES "tag case1_mri 1\n")
    find_right_places(RIGHT_PLACES 10)
    string(REPLACE ";" " " places "${RIGHT_PLACES}")
    message(STATUS "the right places are now ${places} (update RIGHT_PLACES)")
    answers(segment ${RIGHT_PLACES})
    play("${into_scan}${segment}${after_win}" 150)
  endif()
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
