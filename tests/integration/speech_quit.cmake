# The game with "Read texts aloud" on and a speech service that accepts the connection and never
# answers: quitting through the main menu ends the game within a second of its frame loop's end,
# with exit code 0 and the first player's slot saved.
# Arguments: GAME PROBE DATA TMP REPLAY. The game runs with a window on SDL's dummy video and
# audio drivers (a headless run never opens the speech service).
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/game ${TMP}/user)
file(CREATE_LINK ${DATA}/data ${TMP}/game/data SYMBOLIC)
file(WRITE ${TMP}/user/settings.ini
     "[Settings]\nMusic=7\nSound=7\nFullscreen=0\nSlot=0\nReadAloud=1\n")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${PROBE} silent-speech ${TMP}/speech.sock ${TMP}/log.txt
          ${GAME} --windowed --data ${TMP}/game --user-dir ${TMP}/user --frames 2000 --dt 0.02
          --seed 1 --replay ${REPLAY} --log ${TMP}/log.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${TMP}/log.txt log)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^exit ([0-9-]+) quit ([0-9.]+) connections ([0-9]+)")
  message(FATAL_ERROR "the game did not end by itself: ${out}${err}\n${log}")
endif()
set(code ${CMAKE_MATCH_1})
set(seconds ${CMAKE_MATCH_2})
set(connections ${CMAKE_MATCH_3})
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game exited with ${code}:\n${log}")
endif()
if(connections EQUAL 0)
  message(FATAL_ERROR "the game never reached the speech service:\n${log}")
endif()
if(seconds GREATER_EQUAL 1.0)
  message(FATAL_ERROR "the game took ${seconds} s to end after its frame loop:\n${log}")
endif()
execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1 RESULT_VARIABLE slot_rc
                OUTPUT_VARIABLE slot)
if(NOT slot_rc EQUAL 0 OR NOT slot MATCHES "name Ana")
  message(FATAL_ERROR "slot 1 is not Ana's whole slot:\n${slot}")
endif()
message(STATUS "ended ${seconds} s after the frame loop; ${connections} connection(s)")
