# A replay of endless bytes (--replay /dev/zero) is refused after a bounded read: the run says
# why on stderr, plays on without it and ends after its frames with exit 0, in seconds and
# without taking the machine's memory. Arguments: GAME DATA TMP.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
execute_process(
  COMMAND ${GAME} --headless --data ${DATA} --user-dir ${TMP}/user --frames 5 --dt 0.02
          --replay /dev/zero
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT err MATCHES "replay file /dev/zero is longer than [0-9]+ MiB")
  message(FATAL_ERROR "larkspur --replay /dev/zero exited with ${rc}; stderr should say why the "
                      "replay was refused:\n${err}")
endif()
