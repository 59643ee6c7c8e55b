# Plays case 1's bedside photos, the first difference level, to its end without a mouse: the
# walk into the ward (walk_to_case1.replay), then REPLAY, controller or keyboard events only, in
# frames relative to the walk's end, and 120 frames more. What the player is left with: back in
# the ward, the orchid's clue box open over it; the slot holds the level done (its tag 0, its
# progress states gone), the ward's clue that its completion sets, and the nurse's talk over.
# Arguments: GAME PROBE DATA TMP WALK REPLAY.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
replay_end(${WALK} walk_end)
replay_end(${REPLAY} level_end)
math(EXPR frames "${walk_end} + ${level_end} + 120")
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
file(READ ${WALK} walk)
file(READ ${REPLAY} level)
file(WRITE ${TMP}/play.replay "${walk}${level}")
run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${TMP}/play.replay SCREENSHOT ${TMP}/shot.png)

# The clue box's teal panel, its ok button.
expect_pixels(300,400=1B5760 512,512=2E898E)
expect_slot(HAS "tag case1_diff 0" "tag case1_evening_clue 1" "tag case1_bedside 0"
            LACKS "case1_diff_started" "case1_diff_item" "case1_diff_found")
