# Included by the scripts that play a case one piece at a time (case2_play.cmake,
# case3_play.cmake): a stage sets `args` (the options that start its scene), `replay` (built
# with at()), `after` (frames after the replay's last line), `pixels` (checks of the last
# screenshot) and `lines` and `gone` (what the saved slot must hold and must not), then calls
# play_case_stage().
# Arguments of the including script: GAME PROBE DATA TMP STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

# A click at X Y, WAIT frames after the line before.
function(at wait x y out)
  set(${out} "${${out}}+${wait} move ${x} ${y}\n+1 down\n+1 up\n" PARENT_SCOPE)
endfunction()

macro(play_case_stage)
  file(REMOVE_RECURSE ${TMP})
  file(MAKE_DIRECTORY ${TMP})
  # A first run makes the player whose slot the case is saved in: the case map's "Main menu"
  # button enters the main menu as a player would, and without a player the name box opens; a
  # name, Enter and the clean exit save the player.
  file(WRITE ${TMP}/player.replay "80 move 130 716\n81 down\n82 up\n200 text Ana\n205 key ENTER\n")
  run_game(${DATA} 240 ${TMP}/log_player.txt REPLAY ${TMP}/player.replay ARGS --scene case_map)

  file(WRITE ${TMP}/play.replay "${replay}")
  replay_end(${TMP}/play.replay end)
  math(EXPR frames "${end} + ${after}")
  run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${TMP}/play.replay SCREENSHOT ${TMP}/shot.png
           ARGS ${args})
  expect_pixels(${pixels})

  if(lines OR gone)
    expect_slot(HAS ${lines} LACKS ${gone})
  endif()
endmacro()
