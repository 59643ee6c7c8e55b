# The main menu's dust in the sunbeam, headless: the motes show where the system stands, the
# same seed gives the same picture, and another seed moves only the motes.
# Arguments: GAME PROBE DATA TMP. The run starts without the splash logos and stops once the
# menu has faded in (the name box then stands in the middle, clear of the window).
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/game)
file(CREATE_LINK ${DATA}/data ${TMP}/game/data SYMBOLIC)
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

set(frames 200)
# The system stands at (215, 200) with a spread of 115 and sways by up to 5 pixels; its motes
# are at most 7 pixels wide.
set(dust 90,75,255,255)
run_game(${TMP}/game ${frames} ${TMP}/log1.txt SCREENSHOT ${TMP}/seed1.png)
file(REMOVE_RECURSE ${TMP}/user)
run_game(${TMP}/game ${frames} ${TMP}/log1b.txt SCREENSHOT ${TMP}/seed1_again.png)
file(REMOVE_RECURSE ${TMP}/user)
run_game(${TMP}/game ${frames} ${TMP}/log2.txt SCREENSHOT ${TMP}/seed2.png SEED 2)

function(differ a b out_inside out_outside)
  execute_process(COMMAND ${PROBE} differ ${a} ${b} ${dust}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "inside ([0-9]+) outside ([0-9]+)")
    message(FATAL_ERROR "cannot compare ${a} and ${b}: ${out}${err}")
  endif()
  set(${out_inside} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${out_outside} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

differ(${TMP}/seed1.png ${TMP}/seed1_again.png inside outside)
if(NOT inside EQUAL 0 OR NOT outside EQUAL 0)
  message(FATAL_ERROR "the same seed drew a different picture (${inside} pixels differ in the dust, ${outside} elsewhere)")
endif()
differ(${TMP}/seed1.png ${TMP}/seed2.png inside outside)
if(inside LESS 300 OR NOT outside EQUAL 0)
  message(FATAL_ERROR "another seed should move the motes and nothing else: ${inside} pixels differ in the dust, ${outside} elsewhere")
endif()

# Golden motes over the window and the wall: enough points of a grid over the area are tinted.
set(points)
foreach(y RANGE 90 310 4)
  foreach(x RANGE 100 330 4)
    list(APPEND points ${x},${y})
  endforeach()
endforeach()
execute_process(COMMAND ${PROBE} pixels ${TMP}/seed1.png ${points} OUTPUT_VARIABLE seen)
string(REGEX MATCHALL "[0-9]+ [0-9]+ [0-9A-F]+" rows "${seen}")
set(golden 0)
foreach(row ${rows})
  string(REGEX MATCH "([0-9A-F][0-9A-F])([0-9A-F][0-9A-F])([0-9A-F][0-9A-F])$" rgb "${row}")
  math(EXPR r "0x${CMAKE_MATCH_1}")
  math(EXPR g "0x${CMAKE_MATCH_2}")
  math(EXPR b "0x${CMAKE_MATCH_3}")
  # The wall and the window are bluish or neutral (red exceeds blue by 37 at most there); a
  # mote makes red clearly exceed blue (by more than 60). The name box dims the menu behind it
  # to 95/255 of its brightness, which scales both: at most 14 on the wall, more than 22 in a
  # mote.
  math(EXPR warm "${r} - ${b}")
  if(warm GREATER 22)
    math(EXPR golden "${golden} + 1")
  endif()
endforeach()
if(golden LESS 10)
  message(FATAL_ERROR "only ${golden} probed points of the sunbeam show a golden mote")
endif()
