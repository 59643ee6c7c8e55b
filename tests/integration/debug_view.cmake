# The hit-area view: with --debug, the replay's "debugview" (F9) outlines the case map's card
# in the colour of pictures and, with the pointer on the card, the corner panel lists the tag
# its command variant reads. Without --debug the same replay leaves the picture as it was.
# Arguments: GAME PROBE DATA TMP.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
file(WRITE ${TMP}/view.replay "1 debugview\n2 move 200 300\n")
set(args --scene case_map --tag case1_intro_seen=1)

run_game(${DATA} 20 ${TMP}/plain.txt REPLAY ${TMP}/view.replay SCREENSHOT ${TMP}/plain.png
         ARGS ${args})
run_game(${DATA} 20 ${TMP}/log.txt REPLAY ${TMP}/view.replay SCREENSHOT ${TMP}/shot.png
         ARGS ${args} --debug)
# The card's rectangle [90, 170, 330, 510]: its left and bottom edges in the picture colour.
# The corner panel, dark over the map, at its top-right.
expect_pixels(90,300=6CFF6C 91,300=6CFF6C 200,508=6CFF6C 100,300!=6CFF6C 1010,60=1A1C1B)
execute_process(COMMAND ${PROBE} pixels ${TMP}/plain.png 90,300!=6CFF6C 200,508!=6CFF6C
                        1010,60!=1A1C1B
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the hit areas show without --debug:\n${out}")
endif()
