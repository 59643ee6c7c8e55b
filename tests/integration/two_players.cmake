# Creates two players through the name entry and players boxes with a replay on the demo data,
# then checks both save slots and the settings file.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/game)
# The data without the loose splash logos, so the game starts at the main menu.
file(CREATE_LINK ${DATA}/data ${TMP}/game/data SYMBOLIC)
execute_process(
  COMMAND ${GAME} --headless --data ${TMP}/game --user-dir ${TMP}/user --frames 380 --dt 0.02
          --seed 1 --replay ${REPLAY} --log ${TMP}/log.txt
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "larkspur exited with ${rc}")
endif()

# A slot starts with the NAME record: 'NAME' little-endian, then 32 UTF-16 units.
function(check_slot slot name_hex)
  set(path ${TMP}/user/slot${slot}.mm1)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "slot ${slot} was not written")
  endif()
  file(READ ${path} head LIMIT 16 HEX)
  if(NOT head MATCHES "^454d414e${name_hex}0000")
    message(FATAL_ERROR "slot ${slot} starts with ${head}, expected the name ${name_hex}")
  endif()
endfunction()
check_slot(1 "41006e006100")        # Ana
check_slot(2 "4200e90061000000")    # Béa
if(EXISTS ${TMP}/user/slot3.mm1)
  message(FATAL_ERROR "a third slot was written")
endif()

file(READ ${TMP}/user/settings.ini settings)
if(NOT settings MATCHES "Slot=2")
  message(FATAL_ERROR "the second player is not the current one:\n${settings}")
endif()
file(READ ${TMP}/log.txt log)
if(NOT log MATCHES "Clean Exit")
  message(FATAL_ERROR "no clean exit in the log:\n${log}")
endif()
