# Follows the content-authoring walk-through from an empty folder: new-game.sh makes a game
# folder from the demo's built furniture and the example's sources
# (docs/examples/first-levels), the content build on its own (cmake -S content) turns it into a
# game folder, lint started at the room finds nothing, and the example's replay plays its three
# levels (a words list with a tool, a difference level, a put-back level) from the room: each
# level hides its card in the room when it ends, so the room shows bare wall where the three
# cards stood.
# Arguments: SOURCE (the repository) BUILD (the build folder whose demo data new-game.sh copies)
# TOOL GAME PROBE TMP GENERATOR.
include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)

file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
set(example ${SOURCE}/docs/examples/first-levels)

step("new-game.sh" sh ${example}/new-game.sh ${BUILD} ${TMP}/my-game)
step("the content build's configure" ${CMAKE_COMMAND} -S ${SOURCE}/content -B ${TMP}/build
     -G ${GENERATOR} -DLARKSPUR_TOOL=${TOOL} -DLARKSPUR_CONTENT=${TMP}/my-game)
step("the content build" ${CMAKE_COMMAND} --build ${TMP}/build)
# Step 4 as the walk-through writes it: the game has no splash or main menu, so --start names
# where a player starts, and lint follows the game from there without a problem.
file(READ ${SOURCE}/docs/content-authoring.md walkthrough)
string(FIND "${walkthrough}" "larkspur-tool lint ~/my-game --start my_room" at)
if(at EQUAL -1)
  message(FATAL_ERROR "docs/content-authoring.md no longer checks with `lint ~/my-game --start my_room`")
endif()
execute_process(COMMAND ${TOOL} lint ${TMP}/my-game --start my_room RESULT_VARIABLE rc
                OUTPUT_VARIABLE problems ERROR_VARIABLE notes)
if(NOT rc EQUAL 0 OR NOT problems STREQUAL "")
  message(FATAL_ERROR "lint of the walk-through's game failed (${rc}):\n${problems}${notes}")
endif()
if(NOT notes MATCHES "following the game from scene 'my_room'")
  message(FATAL_ERROR "lint did not follow the game from my_room:\n${notes}")
endif()

run_game(${TMP}/build/game 1600 ${TMP}/log.txt REPLAY ${example}/play.replay
         SCREENSHOT ${TMP}/shot.png ARGS --scene my_room)
# The room's wall where the Find, Compare and Tidy cards stood; its picture frame stays.
expect_pixels(212,360=DCE8E4 512,360=DCE8E4 812,360=DCE8E4 512,200=F6FAF8)
