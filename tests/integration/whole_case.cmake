# Plays case CASE whole in MODE ("timed" or "relaxed") with the autoplayer (${PLAYER}): a first
# run makes the player "Ana" the way the game does (the name box of the first main menu), a
# second starts at the main menu with her slot, where the autoplayer takes Play, answers the
# mode box, opens the case's card on the map and plays every level, talk, box and lab of the
# case until the case map follows its ending. The earlier cases count as done (--tag
# caseN_done=1), as their own tests show they can be. Then the saved slot holds the case done
# in that mode and the map shows the tick on each card done. The autoplayer's input is left in
# ${TMP}/case.replay: the game binary with the same options, --user-dir a copy of
# ${TMP}/user_start and --replay that file plays the same run again.
# With LOCALE (de_DE.UTF-8) the first run starts in that locale's language and stores it in
# settings.ini; the case is then played in it, and the map at the end shows its heading.
# Arguments: GAME PROBE PLAYER DATA TMP CASE MODE [LOCALE].
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
case1_player()

set(args --scene mainmenu)
set(earlier 1)
while(earlier LESS CASE)
  list(APPEND args --tag case${earlier}_done=1)
  math(EXPR earlier "${earlier} + 1")
endwhile()
# Far more frames than a case takes: the autoplayer quits the game once the case is done.
set(limit 60000)
file(COPY ${TMP}/user/ DESTINATION ${TMP}/user_start)
execute_process(
  COMMAND ${PLAYER} ${CASE} ${MODE} ${TMP}/case.replay -- --headless --data ${DATA}
          --user-dir ${TMP}/user --frames ${limit} --dt 0.02 --seed 1 --log ${TMP}/log.txt
          --screenshot ${TMP}/shot.png ${args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE err)
message(STATUS "${said}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplayer exited with ${rc} (its input: ${TMP}/case.replay):\n${said}${err}")
endif()
if(NOT said MATCHES "case ${CASE}: [0-9]+:[0-9][0-9] game time")
  message(FATAL_ERROR "the autoplayer did not say the case's game time:\n${said}")
endif()

set(STAGE ${MODE})
if(MODE STREQUAL "relaxed")
  set(mode_check LACKS "timed_mode 1")
else()
  set(mode_check HAS "tag timed_mode 1")
endif()
expect_slot(HAS "name Ana" "tag case${CASE}_done 1" "tag current_case ${CASE}" ${mode_check})

# The case map: each card done so far carries its green tick (cards 301 pixels apart).
set(ticks "")
set(card 1)
while(card LESS_EQUAL CASE)
  math(EXPR x "312 + (${card} - 1) * 301")
  list(APPEND ticks ${x},166=5FAE6A)
  math(EXPR card "${card} + 1")
endwhile()
expect_pixels(${ticks})

if(LOCALE)
  # German throughout: settings.ini keeps the language the locale chose, and the map's heading
  # is "Wähle einen Fall", whose "W" and last "l" stand where "Choose a case" leaves the ground.
  file(READ ${TMP}/user/settings.ini settings)
  if(NOT settings MATCHES "Language=de")
    message(FATAL_ERROR "settings.ini lacks the language:\n${settings}")
  endif()
  expect_pixels(432,600=2F8A90 590,601=2F8A90)
endif()
