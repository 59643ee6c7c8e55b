# A save made by an earlier build of the demo plays on: tests/data/slots/case2_midway holds the
# settings and slot 1 of a player, Ana, with case 1 solved and case 2 half done (its camp photos
# found; the save was made when the game was left in the ward right after them). The case map's
# case 2 card continues her case: the ward shows the camp photo she earned, the photos' button
# is gone and the kit board's is there, and her slot keeps what it held.
# Arguments: GAME PROBE DATA TMP FIXTURE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
file(COPY ${FIXTURE}/ DESTINATION ${TMP}/user)
file(WRITE ${TMP}/continue.replay "60 move 511 340\n61 down\n62 up\n")
run_game(${DATA} 300 ${TMP}/log.txt REPLAY ${TMP}/continue.replay SCREENSHOT ${TMP}/shot.png
         ARGS --scene case_map)
# The camp photo on the wall; floor where "Camp photos" stood; "Kit board".
expect_pixels(450,194=4B9656 322,666=D8EADC 514,666=2F8A90)
expect_slot(HAS "name Ana" "tag case1_done 1" "tag case2_photos 0" "tag case2_meadow_clue 1")
