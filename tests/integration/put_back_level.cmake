# Plays case 1's bedside table, the put-back level, to its end: the walk into the ward
# (walk_to_case1.replay), then put_back_level.replay, whose frames count from the walk's end.
# Stops at STAGE to look (frames after the walk's last event):
#   strip  (+220)  the toolbar is in: six icons wait in the strip, the phone in the sixth cell
#   carry  (+290)  the glass of water is carried: its cell at half opacity, its icon by the
#                  pointer; three wrong drops cost nothing
#   gap    (+392)  half a second after the glass went back: its icon fades while the others
#                  slide one cell to the left (the phone half way between two cells)
#   closed (+445)  the strip has closed: the phone in the fifth cell, the seventh icon (the
#                  watch) in the sixth; the slot keeps the progress so far
#   talk   (+1282) all nine things back: Nurse Ines talks in the dialogue bar
#   done   (+1525) the talk skipped, back in the ward: the mister's clue box is open, the
#                  table's button gone; the slot keeps the outcome
# Arguments: GAME PROBE DATA TMP WALK REPLAY STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
replay_end(${WALK} walk_end)
foreach(stage_at strip:220 carry:290 gap:392 closed:445 talk:1282 done:1525)
  string(REPLACE ":" ";" pair ${stage_at})
  list(GET pair 0 name)
  list(GET pair 1 after)
  math(EXPR frames_${name} "${walk_end} + ${after}")
endforeach()
stage_frames(frames)
file(READ ${WALK} walk)
file(READ ${REPLAY} level)
file(WRITE ${TMP}/play.replay "${walk}${level}")
run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${TMP}/play.replay SCREENSHOT ${TMP}/shot.png)

# slot_has(LINE...) / slot_lacks(PART...): the saved slot 1 holds each line / no name with PART.
function(slot_has)
  read_slot(slot)
  foreach(line ${ARGN})
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
endfunction()
function(slot_lacks)
  read_slot(slot)
  foreach(part ${ARGN})
    string(FIND "${slot}" "${part}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "slot 1 still holds '${part}':\n${slot}")
    endif()
  endforeach()
endfunction()

# Cells are 100 wide from x 220, 110 apart, from y 654. Each icon is a pale card (EAF6F3) with
# the thing drawn in its middle; the phone's screen (5FA7B0) fills the middle of its icon.
set(card EAF6F3)
set(screen 5FA7B0)
if(STAGE STREQUAL "strip")
  # Six cards, no seventh right of the strip; the phone in the sixth cell.
  expect_pixels(228,704=${card} 338,704=${card} 448,704=${card} 558,704=${card}
                668,704=${card} 778,704=${card} 890,704!=${card} 820,704=${screen}
                710,704!=${screen})
elseif(STAGE STREQUAL "carry")
  # The glass's card half drawn over the dark toolbar; the icon itself by the pointer
  # (600, 450), its top-left 50 pixels up and left; the other cells at full opacity.
  expect_pixels(228,704!=${card} 338,704=${card} 558,454=${card} 548,454!=${card})
elseif(STAGE STREQUAL "gap")
  # 0.5 s after the put-back the icons after the gap are half a cell to the left.
  expect_pixels(765,704=${screen} 820,704!=${screen} 710,704!=${screen})
elseif(STAGE STREQUAL "closed")
  expect_pixels(710,704=${screen} 820,704!=${screen} 778,704=${card} 228,704=${card})
  # The glass is back (marked "*"), the mister next; the level still runs.
  slot_has("tag case1_tidy_started 0" "tag case1_tidy_found 1"
           "state case1_tidy_item0 water.png*" "state case1_tidy_item1 mister.png"
           "state case1_tidy_item8 comb.png")
elseif(STAGE STREQUAL "talk")
  # The bar across the bottom, the first letter of "Nurse Ines:" typed in the speaker's
  # colour, the nurse's portrait (skin and cap's cross) over its frame.
  expect_pixels(600,720=163F45 230,662=8CE6D2 105,590=C98E62 108,547=E98A6B)
elseif(STAGE STREQUAL "done")
  # The clue box over the ward; where the table's button stood, the ward's floor, dimmed by
  # the box (CFE6E2 undimmed; the button's teal would be 113335).
  expect_pixels(300,400=1B5760 512,512=2E898E 130,666=4D5554)
  # The level is done (its tag 0, its progress gone), its completion event set the clue
  # tag, and the skipped talk counts as heard. The case clock lost the 21 seconds of play
  # alone: the three wrong drops in a row cost nothing (a difference level would have taken
  # 27 more).
  slot_has("tag case1_tidy 0" "tag case1_mister_clue 1" "tag case1_mister_talk 0"
           "tag case1_level_time 579")
  slot_lacks("case1_tidy_started" "case1_tidy_item" "case1_tidy_found")
endif()
