# Plays case 1's list levels in Mr Hale's flat (the words list in his sitting room, the
# silhouettes in his bedroom, the voice clues in his kitchen), each from the ward at the point of the story
# where it opens (case1_state.cmake): the words list once the orchid is found, the silhouettes
# once the words list is done, the voice clues once the silhouettes are done. The level's own
# replay counts its frames from the run's start. Stops at STAGE to look:
#   words_list     list_level.replay: the orchid heads the words list, found and struck
#                  through; the other entries open
#   words_done     every entry found (the bark mix with the swab after a wrong tool), back in
#                  the ward with the bark mix's clue box; the slot keeps the outcome
#   shapes_strip   silhouette_level.replay: six dark silhouettes in the strip
#   shapes_slid    the thermometer found: the others slid left, the pill box came in sixth
#   shapes_done    every silhouette found, back in the ward with the thermometer's clue box
#   voices_clues   audio_clue_level.replay: five numbered clue entries over the kitchen
#   voices_done    the first clue clicked three times (never a miss), every item found, back in
#                  the ward with the humidifier's clue box
# With LOCALE (de_DE.UTF-8), words_list and words_done are played in German.
# Arguments: GAME PROBE DATA TMP REPLAY STAGE [LOCALE].
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
set(walk_end 0)  # the frames count from the run's start
replay_end(${REPLAY} level_end)  # relative: the segment's length
math(EXPR frames_words_list "${walk_end} + 280")
math(EXPR frames_shapes_strip "${walk_end} + 190")
math(EXPR frames_shapes_slid "${walk_end} + 274")
math(EXPR frames_voices_clues "${walk_end} + 190")
foreach(level words shapes voices)
  math(EXPR frames_${level}_done "${walk_end} + ${level_end} + 260")
endforeach()
stage_frames(frames)
case1_player()
set(after_words case1_evening_clue=1 case1_diff=0)
set(after_shapes ${after_words} case1_flat=0 case1_flat_clue=1 case1_swab_order=0)
set(after_voices ${after_shapes} case1_shapes=0 case1_shapes_clue=1)
if(STAGE MATCHES "^words")
  set(tags ${after_words})
elseif(STAGE MATCHES "^shapes")
  set(tags ${after_shapes})
else()
  set(tags ${after_voices})
endif()
play_case1(${frames} ${REPLAY} TAGS ${tags})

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

set(teal_box 1B5760)  # the box pictures' panel colour
set(list_ground 123F46)  # the toolbar under the list
# The ward's floor (D0E6E3) and the scene buttons' teal (2F8A90) behind a clue box, which dims
# the scene.
set(dimmed_floor 4D5554)
set(dimmed_button 113335)
if(LOCALE)
  # In German (the locale's language at the first start). The list: "die Orchidee" struck
  # through from x 290 to 370, past both ends of "the orchid"; "Luftbefeuchter" from x 722,
  # where "humidifier" leaves the ground; "+Orchideenrinde" in the needs-tool colour.
  set(german_list 294,662=5F7D81 366,662=728C8F 724,668=FFFAF0 276,684=FF9678)
  # The bark mix's clue box: the description's three lines in amber from the "H" of "Herrn" to
  # the full stop after "Labor", and the panel clear below it (the text keeps to its rectangle
  # above the picture); the German bag's label in the picture.
  set(german_clue 317,150=FFD68C 687,191=FFD68C 512,215=${teal_box} 300,400=${teal_box}
                  512,365=F3E6C8)
  if(STAGE STREQUAL "words_list")
    expect_pixels(${german_list})
  else()
    expect_pixels(${german_clue})
    expect_slot("tag case1_flat 0;tag case1_flat_clue 1" "case1_flat_started")
  endif()
  return()
endif()
if(STAGE STREQUAL "words_list")
  # The orchid's entry (top left) struck through from x 297 to 361 by the white line at a
  # quarter's opacity; the bark mix's entry below it in the needs-tool colour.
  expect_pixels(309,662=4D6F74 329,662=4D6F74 290,662=${list_ground} 371,662=${list_ground}
                271,682=FF9678)
elseif(STAGE STREQUAL "words_done")
  # The bark mix's clue box (its picture's cream ring) over the dimmed ward; the flat's button
  # gone, the silhouettes' still there.
  expect_pixels(300,400=${teal_box} 512,340=F3E6C8 250,726=${dimmed_floor}
                440,726=${dimmed_button})
  expect_slot("tag case1_flat 0;tag case1_flat_clue 1;tag case1_swabbed_bark 1;tag case1_tool_nomatch 1"
              "case1_flat_started;case1_flat_item;case1_flat_found")
elseif(STAGE STREQUAL "shapes_strip")
  # Dark silhouettes in the strip's cells: the thermometer's bar in the first, the alarm
  # clock's rim in the second (220 + 110), the walking stick in the fifth; the stick is thin
  # and leaves the gap before it clear.
  expect_pixels(245,704=150807 380,704=020606 714,704=0A0603 690,690=${list_ground})
elseif(STAGE STREQUAL "shapes_slid")
  # The thermometer found and faded: the clock slid into the first cell, the stick into the
  # fourth, the pill box came in sixth.
  expect_pixels(245,704=${list_ground} 270,704=020606 604,704=0A0603 820,704=0C1215)
elseif(STAGE STREQUAL "shapes_done")
  # The thermometer's clue box over the dimmed ward; the silhouettes' button gone, the voice
  # clues' still there.
  expect_pixels(300,400=${teal_box} 512,340=E98A6B 440,726=${dimmed_floor}
                650,726=${dimmed_button})
  expect_slot("tag case1_shapes 0;tag case1_shapes_clue 1" "case1_shapes_started;case1_shapes_item")
elseif(STAGE STREQUAL "voices_clues")
  # Five numbered entries in the first column of two, in the list's white; above them the
  # kitchen, not the sitting room: the green door, the teal wall cupboards, the copper of the
  # biggest saucepan and the calendar's coral band.
  expect_pixels(355,664=FFFAF0 355,744=FFFAF0 700,664=${list_ground} 100,400=8FB9A8
                700,120=2F8A90 800,300=C8794A 262,135=E98A6B)
elseif(STAGE STREQUAL "voices_done")
  # The humidifier's clue box over the dimmed ward, its picture showing the humidifier and the
  # kitchen's jug of cloudy water; the voice clues' button gone like the silhouettes' before
  # it, the swab culture still to do. The clock lost only the six seconds of play: three
  # clicks on a clue cost no penalty.
  expect_pixels(300,400=${teal_box} 512,340=F4FBFA 554,386=B9D8CF 650,726=${dimmed_floor}
                440,726=${dimmed_floor} 440,666=${dimmed_button})
  expect_slot("tag case1_voices 0;tag case1_voices_clue 1;tag case1_level_time 594"
              "case1_voices_started;case1_voices_item")
endif()
