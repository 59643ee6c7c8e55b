# Options for authors and tests, on the demo data. Arguments: GAME PROBE DATA TMP CASE.
#   scene     --scene case1_diff --tag case1_spotset=1: the bedside photos at once (no splash,
#             no menu), showing the set of differences the tag chose (the newspaper on the
#             morning chair belongs to sets 1 and 2 only), the toolbar below
#   no_dt     --headless --frames 600 without --dt: ten seconds of the game at 1/60 s a frame,
#             past the black start, so the screenshot shows a picture
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
if(CASE STREQUAL "scene")
  set(args --frames 200 --dt 0.02 --scene case1_diff --tag case1_spotset=1
           --tag case1_bedside_told=1)
  set(pixels 300,700=123F46 110,423=F5F1E6 107,415=E98A6B 20,40!=000000)
elseif(CASE STREQUAL "no_dt")
  set(args --frames 600)
  set(pixels 512,384!=000000 100,100!=000000 900,600!=000000)
else()
  message(FATAL_ERROR "unknown case '${CASE}'")
endif()
execute_process(
  COMMAND ${GAME} --headless --data ${DATA} --user-dir ${TMP}/user --seed 1 ${args}
          --screenshot ${TMP}/shot.png --log ${TMP}/log.txt
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "larkspur exited with ${rc}")
endif()
execute_process(COMMAND ${PROBE} pixels ${TMP}/shot.png ${pixels}
                RESULT_VARIABLE probe_rc OUTPUT_VARIABLE probe_out)
if(NOT probe_rc EQUAL 0)
  message(FATAL_ERROR "pixels differ:\n${probe_out}")
endif()
