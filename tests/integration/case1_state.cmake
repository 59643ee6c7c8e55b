# Included by the scripts that play a part of case 1 from a later point of its story. The ward's
# ways out open as the clues come in, so such a script does not walk there: it makes a player,
# then starts the ward with the tags of that point.
#   case1_player()  a first run straight to the main menu (no splash logos) that makes the
#                   player "Ana"; the later runs load her slot 1
#   play_case1(FRAMES REPLAY [TAGS NAME=VALUE...])  the ward (--scene case1_intro) in timed
#                   mode with case 1 begun and its chart read, and TAGS over that; then the
#                   replay, whose "+N" lines count from the first frame, FRAMES frames in all,
#                   with a screenshot at the end (${TMP}/shot.png), the log in `game_log` and
#                   the command trace in `game_trace`
# Arguments of the including script: GAME DATA TMP (PROBE for its checks), and LOCALE, the
# system locale of both runs (run_game's; the first start takes its language).
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

function(case1_player)
  file(MAKE_DIRECTORY ${TMP}/menu_only)
  file(CREATE_LINK ${DATA}/data ${TMP}/menu_only/data SYMBOLIC)
  file(WRITE ${TMP}/player.replay "190 text Ana\n195 key ENTER\n")
  run_game(${TMP}/menu_only 230 ${TMP}/log_player.txt REPLAY ${TMP}/player.replay
           LOCALE ${LOCALE})
endfunction()

# case1_args(OUT [TAGS NAME=VALUE...]): the options that start that ward, in OUT.
function(case1_args out)
  cmake_parse_arguments(A "" "" "TAGS" ${ARGN})
  set(args --scene case1_intro)
  foreach(tag timed_mode=1 current_case=1 case1_intro_seen=1 case1_ward=0 case1_chart_clue=1
          ${A_TAGS})
    list(APPEND args --tag ${tag})
  endforeach()
  set(${out} ${args} PARENT_SCOPE)
endfunction()

function(play_case1 frames replay)
  cmake_parse_arguments(PLAY "" "" "TAGS" ${ARGN})
  case1_args(args TAGS ${PLAY_TAGS})
  run_game(${DATA} ${frames} ${TMP}/log.txt REPLAY ${replay} SCREENSHOT ${TMP}/shot.png
           LOCALE ${LOCALE} ARGS ${args})
  set(game_log "${game_log}" PARENT_SCOPE)
  set(game_trace "${game_trace}" PARENT_SCOPE)
endfunction()
