# Included by the integration scripts: one headless run of the game as every test runs it, and
# the pixel checks of its screenshot.
#
# run_game(DATA FRAMES LOG [REPLAY file] [SCREENSHOT file] [SEED n] [LOCALE name] [ARGS more...])
# runs ${GAME} on DATA for FRAMES frames with the fixed frame time and seed of the tests (1 unless
# SEED says), its user folder ${TMP}/user and the further options ARGS, and fails unless it
# exits 0 and the log at LOG holds the clean exit. The log's text is left in `game_log`, and the
# lines of the run's command trace (--trace, written to LOG.trace) in the list `game_trace`. The
# game sees the system locale LOCALE (LANG; LC_ALL and LC_MESSAGES unset), or the tests' own
# (C.UTF-8: English at a first start) when it is not given.
function(run_game data frames log)
  cmake_parse_arguments(RUN "" "REPLAY;SCREENSHOT;SEED;LOCALE" "ARGS" ${ARGN})
  if(NOT RUN_LOCALE)
    set(RUN_LOCALE C.UTF-8)
  endif()
  if(NOT RUN_SEED)
    set(RUN_SEED 1)
  endif()
  set(extra ${RUN_ARGS})
  set(what "")
  if(RUN_REPLAY)
    list(APPEND extra --replay ${RUN_REPLAY})
    set(what " on ${RUN_REPLAY}")
  endif()
  if(RUN_SCREENSHOT)
    list(APPEND extra --screenshot ${RUN_SCREENSHOT})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES LANG=${RUN_LOCALE}
            ${GAME} --headless --data ${data} --user-dir ${TMP}/user --frames ${frames} --dt 0.02
            --seed ${RUN_SEED} ${extra} --log ${log} --trace ${log}.trace
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "larkspur exited with ${rc}${what}")
  endif()
  file(READ ${log} text)
  if(NOT text MATCHES "Clean Exit")
    message(FATAL_ERROR "no clean exit in the log${what}:\n${text}")
  endif()
  set(game_log "${text}" PARENT_SCOPE)
  file(STRINGS ${log}.trace trace)
  set(game_trace "${trace}" PARENT_SCOPE)
endfunction()

# count_commands(PATTERN OUT): how many commands of `game_trace` match PATTERN, a regular
# expression for the whole line ("scene case_map", "buttonbox 18( .*)?").
function(count_commands pattern out)
  set(n 0)
  foreach(line IN LISTS game_trace)
    if(line MATCHES "^${pattern}$")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# expect_commands(COMMAND...): commands beginning with each COMMAND must be in `game_trace` in
# this order, others between them or not.
function(expect_commands)
  list(LENGTH game_trace count)
  set(next 0)
  foreach(command ${ARGN})
    set(found FALSE)
    while(next LESS count AND NOT found)
      list(GET game_trace ${next} line)
      math(EXPR next "${next} + 1")
      string(FIND "${line}" "${command}" at)
      if(at EQUAL 0)
        set(found TRUE)
      endif()
    endwhile()
    if(NOT found)
      string(REPLACE ";" "\n" trace "${game_trace}")
      message(FATAL_ERROR "stage ${STAGE}: '${command}' did not run (in order); the commands:\n${trace}")
    endif()
  endforeach()
endfunction()

# step(WHAT COMMAND...): runs COMMAND and fails, naming WHAT and showing its output, unless it
# exits 0.
function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
endfunction()

# expect_pixels(CHECK...): each "X,Y=RRGGBB" or "X,Y!=RRGGBB" must hold in ${TMP}/shot.png,
# the screenshot run_game took (checked by ${PROBE}).
function(expect_pixels)
  execute_process(COMMAND ${PROBE} pixels ${TMP}/shot.png ${ARGN}
                  RESULT_VARIABLE probe_rc OUTPUT_VARIABLE probe_out ERROR_VARIABLE probe_err)
  if(NOT probe_rc EQUAL 0)
    message(FATAL_ERROR "pixels differ:\n${probe_out}${probe_err}")
  endif()
endfunction()

# stage_frames(OUT): the frame count of ${STAGE} from the script's frames_<stage> variables
# (an unknown stage fails), and a fresh, empty ${TMP}.
macro(stage_frames out)
  set(${out} ${frames_${STAGE}})
  if(NOT ${out})
    message(FATAL_ERROR "unknown stage '${STAGE}'")
  endif()
  file(REMOVE_RECURSE ${TMP})
  file(MAKE_DIRECTORY ${TMP})
endmacro()

# replay_end(FILE OUT): the frame of the last event in the replay FILE, counted as the game
# counts it ("+N" lines after the line before). A script that plays a segment in relative
# frames after a walk states its stages as ${OUT} plus a count, so a longer walk moves them
# along with it.
function(replay_end file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*[+0-9]")
  set(frame 0)
  foreach(line ${lines})
    string(REGEX MATCH "^[ \t]*(\\+?)([0-9]+)" _ "${line}")
    if(CMAKE_MATCH_1 STREQUAL "+")
      math(EXPR frame "${frame} + ${CMAKE_MATCH_2}")
    else()
      set(frame ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(${out} ${frame} PARENT_SCOPE)
endfunction()

# read_slot(OUT): the text of slot 1 of ${TMP}/user as ${PROBE} dumps it; fails unless the
# slot is whole.
function(read_slot out)
  execute_process(COMMAND ${PROBE} slot ${TMP}/user/slot1.mm1
                  RESULT_VARIABLE slot_rc OUTPUT_VARIABLE slot)
  if(NOT slot_rc EQUAL 0)
    message(FATAL_ERROR "slot 1 is missing or incomplete:\n${slot}")
  endif()
  set(${out} "${slot}" PARENT_SCOPE)
endfunction()

# expect_slot([HAS line...] [LACKS part...]): slot 1 of ${TMP}/user must be whole, hold each
# HAS line as a whole line and no LACKS text anywhere (checked by ${PROBE}).
function(expect_slot)
  read_slot(slot)
  cmake_parse_arguments(S "" "" "HAS;LACKS" ${ARGN})
  foreach(line ${S_HAS})
    string(FIND "${slot}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "stage ${STAGE}: slot 1 lacks '${line}':\n${slot}")
    endif()
  endforeach()
  foreach(part ${S_LACKS})
    string(FIND "${slot}" "${part}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "stage ${STAGE}: slot 1 holds '${part}':\n${slot}")
    endif()
  endforeach()
endfunction()
