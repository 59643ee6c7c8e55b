# Included by the mini-game scripts after run_game.cmake: runs puzzle_player (${PLAYER}) over
# the same headless game that run_game starts (same data, frame time and seed, its own user
# folder ${TMP}/player), so the binary replaying its segment meets the same run.
#
# play_puzzle(GAME REPLAY FRAMES OUT [ROUNDS n] [USER folder] [ARGS arg...]): the player follows
# REPLAY for FRAMES frames, playing GAME ("mri" for ROUNDS rounds, or "swab"), and writes its
# input to OUT as "+N" lines that go on after REPLAY. USER is a user folder copied as the run's
# own (a fresh one without it); ARGS are further options of the game (--scene, --tag). What it
# printed is left in `player_said`.
function(play_puzzle game replay frames out)
  cmake_parse_arguments(P "" "ROUNDS;USER" "ARGS" ${ARGN})
  set(what ${game})
  if(game STREQUAL "mri")
    set(what mri ${P_ROUNDS})
  endif()
  file(REMOVE_RECURSE ${TMP}/player)
  if(P_USER)
    file(COPY ${P_USER}/ DESTINATION ${TMP}/player)
  endif()
  execute_process(
    COMMAND ${PLAYER} ${what} ${out} -- --headless --data ${DATA} --user-dir ${TMP}/player
            --frames ${frames} --dt 0.02 --seed 1 --replay ${replay} --log ${TMP}/player_log.txt
            ${P_ARGS}
    RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "puzzle_player ${what} exited with ${rc}:\n${said}${err}")
  endif()
  set(player_said "${said}" PARENT_SCOPE)
endfunction()
