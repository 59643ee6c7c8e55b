# The content build packs exactly what the sources give and checks its result with lint. On a
# game folder made as the authoring walk-through makes one (new-game.sh and the example): a
# picture added to a scene's folder reaches the archive; deleted, it leaves the archive at the
# next build; a picture the room shows, deleted, fails the build with lint's line naming it,
# and the next build fails again rather than passing on the half-built data.
# Arguments: SOURCE (the repository) BUILD (the demo's build folder) TOOL TMP GENERATOR.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)  # step()
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
set(example ${SOURCE}/docs/examples/first-levels)
set(game ${TMP}/my-game)
set(archive ${TMP}/build/game/data/scenes.dat)

# entries(OUT): the entry names of the built scenes archive.
function(entries out)
  execute_process(COMMAND ${TOOL} list ${archive} RESULT_VARIABLE rc OUTPUT_VARIABLE listed)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "larkspur-tool list ${archive} failed (${rc})")
  endif()
  set(${out} "${listed}" PARENT_SCOPE)
endfunction()

step("new-game.sh" sh ${example}/new-game.sh ${BUILD} ${game})
file(COPY_FILE ${game}/scenes/my_room/list.svg ${game}/scenes/my_room/spare.svg)
step("the content build's configure" ${CMAKE_COMMAND} -S ${SOURCE}/content -B ${TMP}/build
     -G ${GENERATOR} -DLARKSPUR_TOOL=${TOOL} -DLARKSPUR_CONTENT=${game})
step("the first build" ${CMAKE_COMMAND} --build ${TMP}/build)
entries(listed)
if(NOT listed MATCHES "scenes\\\\my_room\\\\spare\\.png\t")
  message(FATAL_ERROR "the added picture is not in the archive:\n${listed}")
endif()

file(REMOVE ${game}/scenes/my_room/spare.svg)
step("the build after a deletion" ${CMAKE_COMMAND} --build ${TMP}/build)
entries(listed)
if(listed MATCHES "spare\\.png")
  message(FATAL_ERROR "the deleted picture stayed in the archive:\n${listed}")
endif()
if(NOT listed MATCHES "scenes\\\\my_room\\\\list\\.png\t")
  message(FATAL_ERROR "the archive lost a picture that is still there:\n${listed}")
endif()

file(REMOVE ${game}/scenes/my_room/diff.svg)
foreach(attempt first second)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${TMP}/build
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the ${attempt} build without a shown picture passed:\n${out}")
  endif()
  if(NOT out MATCHES "my_room[^\n]*scenes\\\\my_room\\\\diff\\.png")
    message(FATAL_ERROR "the ${attempt} failed build does not show lint's line:\n${out}")
  endif()
endforeach()
