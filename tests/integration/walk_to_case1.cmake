# Walks the demo game from the splash logos to the first clue of case 1 with one replay, and
# stops at STAGE to look at what the game shows and keeps:
#   main_menu  (frame 975)  the logos and the intro have run, Space skipped the night scene and
#                           the cast; the new player "Ana" is greeted
#   story_box  (frame 1380) case 1 started in timed mode; its abstract opens in the clue-box frame
#   ward_talk  (frame 1580) the greeting in the dialogue bar, on its third line: Clara, typing
#   clue_box   (frame 1780) the talk is over; the chart's clue box: picture, ok button
#   saved      (frame 1840) the clue box closed; the slot and the settings file as the walk left them
# Arguments: GAME PROBE DATA TMP REPLAY STAGE.
set(frames_main_menu 975)
set(frames_story_box 1380)
set(frames_ward_talk 1580)
set(frames_clue_box 1780)
set(frames_saved 1840)
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
stage_frames(frames)
run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${REPLAY} SCREENSHOT ${TMP}/shot.png)

set(teal_box 1B5760)      # the box pictures' panel colour
set(ward_wall E6F5F2)     # the case 1 ward's wall
set(dimmed_wall 555B5A)   # the same behind a box, dimmed

if(STAGE STREQUAL "main_menu")
  expect_commands("scene splash" "action splash" "scene intro" "scene heartbeat"
                  "scene mainmenu" "action player" "buttonbox 1")
  # The greeting bar at the bottom, a Play button, the light wall; no box over the menu.
  expect_pixels(500,740=174E55 800,140=C0DDDD 30,30=E9F5F3 450,420!=${teal_box})
elseif(STAGE STREQUAL "story_box")
  expect_commands("buttonbox 7" "scene case_map" "buttonbox 18" "tag current_case"
                  "scene case1_intro" "storybox case1")
  # The abstract's two paragraphs do not fit the menu-box frame: the clue-box frame, centred,
  # spans x 232..792; its ok button sits at (437..587, 554). Left of it the ward, dimmed.
  expect_pixels(250,450=${teal_box} 600,450=${teal_box} 775,450=${teal_box}
                220,450=${dimmed_wall} 805,450=${dimmed_wall} 512,576=2E898E)
elseif(STAGE STREQUAL "ward_talk")
  expect_commands("storybox case1" "dialogue case1_ward")
  # The bar across the bottom; "Clara:" in the speaker's colour, the start of her line typed in
  # near-white and the rest of the row not yet; her portrait (hair, face) over its frame.
  expect_pixels(600,720=163F45 230,662=8CE6D2 282,666=F9F5EB 600,666=163F45
                107,548=6B3F24 107,590=F0C9A8)
elseif(STAGE STREQUAL "clue_box")
  expect_commands("storybox case1" "cluebox chart")
  # The clue box 64 pixels above the centre (x 232..792), the chart's picture in it, ok below;
  # the ward beside it dimmed.
  expect_pixels(250,450=${teal_box} 220,450=${dimmed_wall} 512,380=FFF8EA 512,512=2E898E)
elseif(STAGE STREQUAL "saved")
  expect_pixels(250,450=${ward_wall} 512,380=${ward_wall})
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  # The greeting was talked through in the ward: its tag is 0 and case 1's last location is the
  # ward.
  foreach(line "name Ana" "tag timed_mode 1" "tag current_case 1" "tag case1_intro_seen 1"
          "tag case1_ward 0" "state last_location1 case1_intro")
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
  file(READ ${TMP}/user/settings.ini settings)
  # The music slider went to its left end in the options box; Ana is the current player.
  foreach(line "Music=0" "Slot=1")
    string(FIND "${settings}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the settings file lacks '${line}':\n${settings}")
    endif()
  endforeach()
endif()
