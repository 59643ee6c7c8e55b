# A headless run of ten frames on the demo data: exits 0 through the normal shutdown, writes
# its screenshot and its log, and the log ends with the clean exit.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
run_game(${DATA} 10 ${TMP}/log.txt SCREENSHOT ${TMP}/shot.png)
if(NOT EXISTS ${TMP}/shot.png)
  message(FATAL_ERROR "no screenshot written")
endif()
if(NOT game_log MATCHES "Frame loop ended after 10 frames")
  message(FATAL_ERROR "unexpected log:\n${game_log}")
endif()
