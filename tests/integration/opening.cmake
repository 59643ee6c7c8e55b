# Runs the whole opening, from the splash logos to the main menu (opening.replay), and stops at
# STAGE to look at what the player sees:
#   heartbeat  (frame 772)  the night scene: the bed, the moonlit window, the monitor's trace
#                           sweeping its screen (old trace ahead of the gap, new behind it)
#   cast       (frame 1100) the first character: Clara's portrait, "Clara" and "Trace" slid
#                           together below it
#   logo       (frame 2200) after the last character, the game logo alone
#   main_menu  (frame 2400) the cast handed over to the main menu, which asks the first player
#                           for a name
#   space      (frame 800)  Space in the night scene (frame 720) went straight to the main menu
#   escape     (frame 1400) Escape in the cast (frame 1300) went straight to the main menu, not
#                           to the pause menu
# Arguments: GAME PROBE DATA TMP REPLAY STAGE.
set(frames_heartbeat 772)
set(frames_cast 1100)
set(frames_logo 2200)
set(frames_main_menu 2400)
set(frames_space 800)
set(frames_escape 1400)
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
stage_frames(frames)
file(READ ${REPLAY} opening)
if(STAGE STREQUAL "space")
  string(APPEND opening "720 key SPACE\n")
elseif(STAGE STREQUAL "escape")
  string(APPEND opening "1300 key ESC\n")
endif()
file(WRITE ${TMP}/play.replay "${opening}")
run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${TMP}/play.replay SCREENSHOT ${TMP}/shot.png)

# The main menu with the name box over it: the wall, the box's panel, the name field and the
# light label of the menu's Play button beside the box (the pause menu would show its buttons
# where the name field is). The box dims the menu behind it: the wall E9F5F3 shows as 565B5A,
# the label's near-white as 5C5D5D (the pause menu would darken both far more). The buttons'
# dark teal, dimmed, can no longer be told from the dark panel around them.
set(menu_with_name_box 30,30=565B5A 512,300=1B5760 340,392=174D55 512,392=164146
                       820,140=5C5D5D)
if(STAGE STREQUAL "heartbeat")
  # The monitor's dark screen and its frame, the moon, a bright stretch of this sweep's trace
  # behind the gap and a dim one of the last sweep ahead of it.
  expect_pixels(700,190=021013 545,300=183A43 270,140=7D908C 600,280=B8FFE0 665,280=021013
                880,280=165543)
elseif(STAGE STREQUAL "cast")
  # Clara's hair and white coat, the amber "Clara" and the white "Trace" next to each other, the
  # dark ground round them.
  expect_pixels(512,165=6B3F24 420,420=F7FCFB 376,560=F2B66D 536,560=F7FCFB 100,100=0B2327)
elseif(STAGE STREQUAL "logo")
  # The magnifier's lens and the title's letters; no portrait: the coat's white is gone.
  expect_pixels(512,300=EAF7F5 440,460=F7FCFB 420,420!=F7FCFB 100,100=0B2327)
elseif(STAGE STREQUAL "main_menu" OR STAGE STREQUAL "space" OR STAGE STREQUAL "escape")
  expect_pixels(${menu_with_name_box})
endif()
