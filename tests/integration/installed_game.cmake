# `cmake --install` into a scratch DESTDIR, as a player's system would hold the game, then:
#   - the installed game runs headless from there with no --data, started from an empty
#     folder, and shows the splash logo (a loose file): its golden ring, the white bird, the
#     dark teal round it;
#   - the desktop entry and the metainfo pass desktop-file-validate and appstreamcli validate,
#     and each PNG icon has the size its folder names;
#   - with the installed data folder broken, the game exits 1 and says where it looked.
# Arguments: BUILD PROBE TMP DESKTOP_VALIDATE APPSTREAMCLI, and the installed layout: GAMES
# (the game's folder) and GAME_DATA (its data folder), both below the prefix.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/cwd)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${TMP}/root ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()
set(usr ${TMP}/root/usr)
set(id org.larkspur.ClaraTrace)

function(run_installed out_rc out_err)
  execute_process(
    COMMAND ${usr}/${GAMES}/larkspur --headless --user-dir ${TMP}/user --frames 150 --dt 0.02
            --seed 1 --screenshot ${TMP}/shot.png --log ${TMP}/log.txt
    WORKING_DIRECTORY ${TMP}/cwd RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

run_installed(rc err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}:\n${err}")
endif()
execute_process(COMMAND ${PROBE} pixels ${TMP}/shot.png 393,330=F2B86F 480,340=F7FBFA 40,40=12373D
                RESULT_VARIABLE probe_rc OUTPUT_VARIABLE probe_out ERROR_VARIABLE probe_out)
if(NOT probe_rc EQUAL 0)
  message(FATAL_ERROR "the installed game's splash differs:\n${probe_out}")
endif()

foreach(check "${DESKTOP_VALIDATE};${usr}/share/applications/${id}.desktop"
              "${APPSTREAMCLI};validate;--no-net;${usr}/share/metainfo/${id}.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "${check} found problems:\n${out}")
  endif()
endforeach()
# A PNG's width and height are the two big-endian words at byte 16.
foreach(icon 48=0000003000000030 128=0000008000000080 256=0000010000000100)
  string(REPLACE "=" ";" icon ${icon})
  list(GET icon 0 size)
  list(GET icon 1 expected)
  set(png ${usr}/share/icons/hicolor/${size}x${size}/apps/${id}.png)
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  if(NOT header STREQUAL expected)
    message(FATAL_ERROR "${png} is not ${size} x ${size} pixels (header ${header})")
  endif()
endforeach()
foreach(file bin/larkspur-tool share/icons/hicolor/scalable/apps/${id}.svg
             share/man/man6/larkspur.6.gz share/man/man1/larkspur-tool.1.gz)
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "cmake --install did not install ${file}")
  endif()
endforeach()

file(RENAME ${usr}/${GAME_DATA}/data ${usr}/${GAME_DATA}/data.moved)
run_installed(rc err)
string(FIND "${err}" "'${usr}/${GAME_DATA}': its folder 'data' is missing" at)
if(NOT rc EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "with its data folder gone the installed game exited with ${rc}:\n${err}")
endif()
file(REMOVE_RECURSE ${TMP})
