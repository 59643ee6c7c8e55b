# Reload in place: the game runs on one build of the data, a replay event rereads the archives
# from a second build whose scenes archive gives the case map another background, and the next
# screenshot shows it, with the player's tags kept (the card's "continue" still shows) and a
# note along the top. A second run reloads from a build whose scenes archive is damaged: the
# old picture stays and the note marks the archive in red.
# Arguments: GAME PROBE TOOL DATA TMP.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})

# Three data folders: the first build, a second one and a broken one, sharing what is the same.
file(GLOB archives ${DATA}/data/*.dat)
foreach(build first second broken)
  file(MAKE_DIRECTORY ${TMP}/${build}/data)
  foreach(file ${archives})
    get_filename_component(name ${file} NAME)
    if(NOT (name STREQUAL "scenes.dat" AND NOT build STREQUAL "first"))
      file(CREATE_LINK ${file} ${TMP}/${build}/data/${name} SYMBOLIC)
    endif()
  endforeach()
endforeach()
file(CREATE_LINK ${DATA}/data/scenes.dat ${TMP}/first/data/scenes.dat SYMBOLIC)
execute_process(COMMAND ${TOOL} unpack ${DATA}/data/scenes.dat ${TMP}/unpacked RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "unpack failed (${rc})")
endif()
file(COPY_FILE ${TMP}/unpacked/scenes/mainmenu/background.jpg
     ${TMP}/unpacked/scenes/case_map/background.jpg)
execute_process(COMMAND ${TOOL} pack ${TMP}/unpacked/scenes ${TMP}/second/data/scenes.dat
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pack failed (${rc})")
endif()
file(WRITE ${TMP}/broken/data/scenes.dat "not an archive at all")

set(args --scene case_map --tag case1_intro_seen=1)
foreach(build second broken)
  file(WRITE ${TMP}/${build}.replay "30 reload ${TMP}/${build}\n")
endforeach()
# changed_below_note(SHOT OUT): how many pixels of SHOT differ from the run without a reload,
# below the note's strip.
function(changed_below_note shot out)
  execute_process(COMMAND ${PROBE} differ ${TMP}/before.png ${shot} 0,0,1024,100
                  OUTPUT_VARIABLE differ)
  string(REGEX MATCH "outside ([0-9]+)" _ "${differ}")
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Before: the map's own background and the card's "continue" (no note: nothing reloaded yet).
run_game(${TMP}/first 60 ${TMP}/before.txt SCREENSHOT ${TMP}/before.png ARGS ${args})
# After the reload from the second build: its background, and the card's "continue" that the
# kept tag shows.
run_game(${TMP}/first 60 ${TMP}/log.txt REPLAY ${TMP}/second.replay SCREENSHOT ${TMP}/shot.png
         ARGS ${args})
changed_below_note(${TMP}/shot.png changed)
if(changed LESS 100000)
  message(FATAL_ERROR "the picture below the note hardly changed after the reload: ${changed}")
endif()
expect_pixels(500,650=B7DBD7 135,425=F2B66D 285,440=F2B66D)
file(RENAME ${TMP}/shot.png ${TMP}/second.png)

# A damaged archive: the picture stays the first build's, and the note marks scenes.dat, its
# second line (the archives are listed as they were opened), in red.
run_game(${TMP}/first 60 ${TMP}/broken_log.txt REPLAY ${TMP}/broken.replay
         SCREENSHOT ${TMP}/shot.png ARGS ${args})
changed_below_note(${TMP}/shot.png changed)
if(NOT changed EQUAL 0)
  message(FATAL_ERROR "a damaged archive changed the picture: ${changed} pixels")
endif()
expect_pixels(8,30=E03C31 8,12!=E03C31)
