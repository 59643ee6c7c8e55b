# Plays the demo game headless with a replay and checks what the player is left with.
# Arguments: GAME PROBE DATA TMP REPLAY FRAMES, and optionally:
#   NO_LOGOS=1      start without the loose splash logos (straight to the main menu)
#   AGAIN=FILE      then start the game once more with the same user folder and this replay
#                   (AGAIN_FRAMES frames); the checks below look at that second run
#   ONCE=a|b        commands the run must start exactly once each (its command trace)
#   NEVER=a|b       commands the run must not start at all
#   PIXELS=p|q      "X,Y=RRGGBB" or "X,Y!=RRGGBB" checks of the last frame (see game_probe)
#   SETTINGS=a|b    lines settings.ini must hold when the game has ended
#   LOG_NEVER=a|b   texts the log must not hold anywhere
foreach(list ONCE NEVER PIXELS SETTINGS LOG_NEVER)
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
set(data ${DATA})
if(NO_LOGOS)
  file(MAKE_DIRECTORY ${TMP}/game)
  file(CREATE_LINK ${DATA}/data ${TMP}/game/data SYMBOLIC)
  set(data ${TMP}/game)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
run_game(${data} ${FRAMES} ${TMP}/log.txt REPLAY ${REPLAY} SCREENSHOT ${TMP}/shot.png)
if(AGAIN)
  run_game(${data} ${AGAIN_FRAMES} ${TMP}/log_again.txt REPLAY ${AGAIN} SCREENSHOT ${TMP}/shot.png)
endif()
set(log "${game_log}")  # the log and the command trace of the last run
string(REPLACE ";" "\n" commands "${game_trace}")

foreach(command ${ONCE})
  count_commands("${command}" n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "'${command}' ran ${n} times, expected once:\n${commands}")
  endif()
endforeach()
foreach(command ${NEVER})
  count_commands("${command}" n)
  if(NOT n EQUAL 0)
    message(FATAL_ERROR "'${command}' ran ${n} times, expected never:\n${commands}")
  endif()
endforeach()

foreach(text ${LOG_NEVER})
  string(FIND "${log}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log holds '${text}':\n${log}")
  endif()
endforeach()

if(PIXELS)
  expect_pixels(${PIXELS})
endif()

if(SETTINGS)
  file(READ ${TMP}/user/settings.ini settings)
  foreach(line ${SETTINGS})
    string(FIND "${settings}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the settings file lacks '${line}':\n${settings}")
    endif()
  endforeach()
endif()
