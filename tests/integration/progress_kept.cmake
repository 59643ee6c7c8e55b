# The player's progress survives how the game ends. Each CASE starts at case 2's camp kit (an
# audio-clue list level) with Ana's save of an earlier build (tests/data/slots/case2_midway):
#   kill       the kit played to its end, and the game killed (SIGKILL) a second after its
#              completion talk began: the slot holds the level's outcome
#   term, hup  the game told to stop (SIGTERM, SIGHUP) while in the level: it shuts down in
#              order, and the slot holds what only the shutdown records (the level as the
#              place to continue from)
#   file_limit the kit played under a file-size limit smaller than the new slot: the game ends
#              normally and the old slot is kept as it was
#   read_only  the save folder cannot be written: after the first find the player sees the
#              box saying the progress could not be saved; the slot is as it was
# Arguments: GAME PROBE DATA TMP FIXTURE RUNNER CASE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/out)
file(COPY ${FIXTURE}/ DESTINATION ${TMP}/user)
file(SHA256 ${FIXTURE}/slot1.mm1 old_slot)
set(start --headless --data ${DATA} --user-dir ${TMP}/user --dt 0.02 --seed 1
          --scene case2_kit --tag current_case=2 --tag case2_intro_seen=1)
set(log ${TMP}/out/log.txt)

# The kit's five things: the torch, the boots, the compass, the bottle; then the tools tab and
# the petri dish on the sock (after the thermometer, a wrong tool).
set(kit "")
foreach(click 150:665:490 20:175:505 20:848:328 20:480:248 20:378:628 15:260:700 15:332:460
        15:355:700 15:332:460)
  string(REPLACE ":" ";" click ${click})
  list(GET click 0 wait)
  list(GET click 1 x)
  list(GET click 2 y)
  string(APPEND kit "+${wait} move ${x} ${y}\n+1 down\n+1 up\n")
endforeach()

# signal_run(SIGNAL COMMAND DELAY OPTIONS...): runs the game and sends it SIGNAL DELAY seconds
# after its command trace shows COMMAND started; `outcome` is signal_run.sh's report.
function(signal_run signal command delay)
  set(trace ${TMP}/out/trace.txt)
  execute_process(COMMAND sh ${RUNNER} ${signal} ${command} ${trace} ${delay} ${GAME} ${start}
                          --frames 1000000 --log ${log} --trace ${trace} ${ARGN}
                  OUTPUT_VARIABLE outcome OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(outcome "${outcome}" PARENT_SCOPE)
endfunction()

function(expect_old_slot)
  file(SHA256 ${TMP}/user/slot1.mm1 slot)
  if(NOT slot STREQUAL old_slot)
    message(FATAL_ERROR "slot 1 changed although it could not be saved")
  endif()
endfunction()

if(CASE STREQUAL "kill")
  file(WRITE ${TMP}/kit.replay "${kit}")
  # The level's completion event starts with the tick talk, which nobody skips here.
  signal_run(KILL "dialogue case2_tick_talk" 1 --replay ${TMP}/kit.replay)
  if(NOT outcome STREQUAL "exit 137")
    message(FATAL_ERROR "the game was not killed: ${outcome}")
  endif()
  expect_slot(HAS "name Ana" "tag case2_kit 0" "tag case2_tick_caught 1" "tag case1_done 1"
              LACKS case2_kit_started case2_kit_found)
elseif(CASE STREQUAL "term" OR CASE STREQUAL "hup")
  string(TOUPPER ${CASE} signal)
  signal_run(${signal} "puzzle ac case2_kit" 0.3)
  if(NOT outcome STREQUAL "exit 0")
    message(FATAL_ERROR "SIG${signal} did not end the game in order: ${outcome}")
  endif()
  expect_slot(HAS "name Ana" "state last_location2 case2_kit" "tag case2_meadow_clue 1")
  file(READ ${log} text)
  if(NOT text MATCHES "Clean Exit")
    message(FATAL_ERROR "no clean exit in the log:\n${text}")
  endif()
elseif(CASE STREQUAL "file_limit")
  file(WRITE ${TMP}/kit.replay "${kit}")
  # 4 blocks of 512 bytes: the old slot (1770 bytes) fits, the slot with the kit's progress not.
  execute_process(COMMAND sh -c "ulimit -f 4 && exec \"$0\" \"$@\"" ${GAME} ${start}
                          --frames 500 --replay ${TMP}/kit.replay --log ${log}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game under a file-size limit exited with ${rc}")
  endif()
  expect_old_slot()
elseif(CASE STREQUAL "read_only")
  # The torch found; two seconds later the save fails, and the box comes up.
  file(WRITE ${TMP}/out/kit.replay "+150 move 665 490\n+1 down\n+1 up\n+50 move 20 20\n")
  set(frames 320)
  # Root writes anywhere: it plays as nobody in a folder it does not own.
  file(CHMOD ${TMP}/out PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0")
    set(as setpriv --reuid=65534 --regid=65534 --clear-groups)
    # nobody may not reach the build tree (a checkout under /root): it plays a copy of the
    # game and its data in a scratch folder of its own, and writes its shot and log there.
    string(RANDOM LENGTH 12 suffix)
    set(scratch /tmp/larkspur_read_only_${suffix})
    file(MAKE_DIRECTORY ${scratch})
    file(COPY ${GAME} ${DATA} DESTINATION ${scratch})
    file(COPY ${TMP}/user ${TMP}/out DESTINATION ${scratch})
    get_filename_component(game_name ${GAME} NAME)
    get_filename_component(data_name ${DATA} NAME)
    set(GAME ${scratch}/${game_name})
    set(TMP ${scratch})
    set(log ${TMP}/out/log.txt)
    set(start --headless --data ${scratch}/${data_name} --user-dir ${TMP}/user --dt 0.02
              --seed 1 --scene case2_kit --tag current_case=2 --tag case2_intro_seen=1)
    file(CHMOD_RECURSE ${scratch} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    file(CHMOD ${TMP}/out PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
  else()
    set(as "")
    file(CHMOD ${TMP}/user PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
  endif()
  execute_process(COMMAND ${as} ${GAME} ${start} --frames ${frames} --replay ${TMP}/out/kit.replay
                          --screenshot ${TMP}/out/shot.png --log ${log}
                  RESULT_VARIABLE rc)
  if(NOT uid STREQUAL "0")
    file(CHMOD ${TMP}/user PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game on a read-only save folder exited with ${rc}")
  endif()
  expect_old_slot()
  # The button box over the level: its teal panel and its ok button.
  execute_process(COMMAND ${PROBE} pixels ${TMP}/out/shot.png 300,400=1B5760 512,466=2E898E
                  RESULT_VARIABLE probe_rc OUTPUT_VARIABLE probe_out ERROR_VARIABLE probe_err)
  if(NOT probe_rc EQUAL 0)
    file(READ ${log} text)
    message(FATAL_ERROR "no message box:\n${probe_out}${probe_err}\n${text}")
  endif()
  if(scratch)
    file(REMOVE_RECURSE ${scratch})
  endif()
else()
  message(FATAL_ERROR "unknown case '${CASE}'")
endif()
