# A headless run of ten frames on the demo data: exits 0 through the normal shutdown, writes
# its screenshot and its log, and the log ends with the clean exit.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
execute_process(
  COMMAND ${GAME} --headless --data ${DATA} --user-dir ${TMP}/user --frames 10 --dt 0.02
          --seed 1 --screenshot ${TMP}/shot.png --log ${TMP}/log.txt
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "larkspur exited with ${rc}")
endif()
if(NOT EXISTS ${TMP}/shot.png)
  message(FATAL_ERROR "no screenshot written")
endif()
file(READ ${TMP}/log.txt log)
if(NOT log MATCHES "Frame loop ended after 10 frames")
  message(FATAL_ERROR "unexpected log:\n${log}")
endif()
if(NOT log MATCHES "Clean Exit")
  message(FATAL_ERROR "no clean exit in the log:\n${log}")
endif()
