# A name typed with a letter beyond Latin-1 is kept as typed: slot 1 is saved under "Łukasz"
# (the private-use letter typed among it refused, not kept), and no text drawn had a letter
# its font lacks.
# Arguments: GAME PROBE DATA TMP REPLAY.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/game)
file(CREATE_LINK ${DATA}/data ${TMP}/game/data SYMBOLIC)  # no splash logos
run_game(${TMP}/game 260 ${TMP}/log.txt REPLAY ${REPLAY})
expect_slot(HAS "name Łukasz")
string(FIND "${game_log}" "illegal char" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a text drawn had a letter its font lacks:\n${game_log}")
endif()
