# A --data folder without game data: exit 1, and stderr names the folder looked in and what is
# missing there (no black, untitled window); --data naming a file says it is not a folder.
# Arguments: GAME TMP.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/empty)
foreach(folder ${TMP}/absent ${TMP}/empty)
  execute_process(COMMAND ${GAME} --headless --data ${folder} --user-dir ${TMP}/user --frames 5
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "larkspur --data ${folder} exited with ${rc}, expected 1:\n${err}")
  endif()
  string(FIND "${err}" "${folder}" at)
  if(at EQUAL -1 OR NOT err MATCHES "does not exist|'data' is missing")
    message(FATAL_ERROR "stderr does not say where the data was looked for:\n${err}")
  endif()
endforeach()
file(WRITE ${TMP}/game.dat "not a folder")
execute_process(COMMAND ${GAME} --headless --data ${TMP}/game.dat --user-dir ${TMP}/user --frames 5
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "game.dat' is not a folder")
  message(FATAL_ERROR "larkspur --data FILE exited with ${rc}; stderr should say it is not a folder:\n${err}")
endif()
