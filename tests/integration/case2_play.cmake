# Plays case 2, "The Camp", one piece at a time: each STAGE starts the game at a scene of the
# case (--scene, with the tags the earlier pieces would have left, --tag), plays the piece to
# its end through a replay in relative frames, and looks at the screenshot and the saved slot.
#   kit       the camp kit (audio-clue list): four things clicked, the sock with the petri dish
#             after a wrong tool; the talk skipped, back in the ward with the tick's clue box
#   photos    the camp photos (difference level): the help's ok, the eight differences; the talk
#             skipped, back in the ward with the meadow's clue box
#   ring      the photos' first find, the deer clicked on the photo without it: an amber ring
#             round its place on both photos
#   pack      the kit board (put-back level): the eight things carried to their marks; the
#             talk skipped, back in the ward with the campsite map's clue box
#   mri, swab, typing   each lab skipped with the toolbar's skip button (the talk after it
#             skipped): back in the ward, the lab's button gone
#   ending    every piece done: "Diagnosis", the talk skipped, the closing story box's ok; the
#             case map shows case 2 done
#   start     the case map after case 1: case 2's card opens its start box; yes leads to the
#             ward with the case abstract
#   locked    the case map before case 1 is done: case 2's card is grey
#   talk      the ward after the kit: Tom, clicked, talks about the tick
#   photos_damaged, pack_damaged   photos and pack from a damaged slot that says the level was
#             begun (its "_started" tag) but holds none of its item states: the level starts
#             afresh and the same replay plays it to the same end
# Arguments: GAME PROBE DATA TMP STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/case_stage.cmake)

set(damaged "")
if(STAGE MATCHES "^(photos|pack)_damaged$")
  set(STAGE ${CMAKE_MATCH_1})
  set(damaged --tag case2_${STAGE}_started=0)
endif()

set(case2 --tag current_case=2 --tag case2_intro_seen=1)
set(replay "")
set(gone "")
if(STAGE STREQUAL "kit")
  set(args --scene case2_kit ${case2})
  # The torch, the boots, the compass, the bottle (the level asks for all five, in any order).
  at(150 665 490 replay)
  at(20 175 505 replay)
  at(20 848 328 replay)
  at(20 480 248 replay)
  # The tools tab; the thermometer on the sock is the wrong tool (a miss, the tool used up),
  # the petri dish catches the tick.
  at(20 378 628 replay)
  at(15 260 700 replay)
  at(15 332 460 replay)
  at(15 355 700 replay)
  at(15 332 460 replay)
  # The talk after the level: its skip button.
  at(180 957 746 replay)
  set(after 200)
  set(pixels 300,400=1B5760 512,512=2E898E)
  set(lines "tag case2_kit 0" "tag case2_tick_caught 1" "tag case2_tick_clue 1")
  # Left finished, the kit is no place to continue from (its talk recorded it).
  set(gone case2_kit_started case2_kit_found "last_location2 case2_kit")
elseif(STAGE STREQUAL "photos")
  set(args --scene case2_photos ${case2})
  # The help box's ok, then the eight differences, on either photo.
  at(100 512 466 replay)
  at(60 632 235 replay)  # the deer on the right photo, clicked there
  at(18 722 85 replay)   # the kite, on the left photo, clicked on the right one
  at(18 960 512 replay)  # the rucksack
  at(18 466 236 replay)  # the flag
  at(18 787 102 replay)  # the bird
  at(18 754 362 replay)  # the cap
  at(18 60 436 replay)   # the butterfly
  at(18 140 560 replay)  # the ball, on the right photo, clicked on the left one
  at(180 957 746 replay)
  set(after 200)
  set(pixels 300,400=1B5760 512,512=2E898E)
  set(lines "tag case2_photos 0" "tag case2_meadow_clue 1" "tag case2_meadow_told 1")
  set(gone case2_photos_started case2_photos_found)
elseif(STAGE STREQUAL "ring")
  set(args --scene case2_photos ${case2})
  # The help box's ok, then the deer on the left photo, where it is missing.
  at(100 512 466 replay)
  at(60 100 235 replay)
  set(after 240)
  # Its amber ring on both photos, the deer gone from the right one; the level runs on.
  set(pixels 52,235=F2B66D 564,235=F2B66D 612,240!=A0673A)
  set(lines "tag case2_photos_ring_deer 1" "tag case2_photos_found 1")
elseif(STAGE STREQUAL "pack")
  set(args --scene case2_pack ${case2} --tag case2_board_told=1)
  # The first cell of the strip always holds the next thing in scene order; each goes to the
  # middle of its mark (x, y of the mark plus half its size).
  set(wait 120)
  foreach(place 178,207 395,210 618,208 820,198 175,445 395,442 620,435 842,430)
    string(REPLACE "," ";" xy ${place})
    list(GET xy 0 x)
    list(GET xy 1 y)
    at(${wait} 270 704 replay)
    at(10 ${x} ${y} replay)
    set(wait 100)
  endforeach()
  at(200 957 746 replay)
  set(after 200)
  set(pixels 300,400=1B5760 512,512=2E898E)
  set(lines "tag case2_pack 0" "tag case2_map_clue 1" "tag case2_board_talk 0")
  set(gone case2_pack_started case2_pack_item case2_pack_found)
elseif(STAGE MATCHES "^(mri|swab|typing)$")
  set(scene_mri case2_mri)
  set(scene_swab case2_swab)
  set(scene_typing case2_bloodlab)
  set(tag_mri case2_mri)
  set(tag_swab case2_swab)
  set(tag_typing case2_bloodlab_v1)
  set(args --scene ${scene_${STAGE}} ${case2})
  # The skip-puzzle button, then the skip button of any talk that follows.
  at(120 88 680 replay)
  at(120 957 746 replay)
  set(after 150)
  # Back in the ward: its floor where the lab's button stood.
  set(x_mri 300)
  set(x_swab 700)
  set(x_typing 500)
  set(y_mri 726)
  set(y_swab 666)
  set(y_typing 726)
  set(pixels ${x_${STAGE}},${y_${STAGE}}=D7EADB)
  set(lines "tag ${tag_${STAGE}} 1" "state last_location2 case2_intro")
elseif(STAGE STREQUAL "ending")
  set(args --scene case2_intro ${case2} --tag case1_done=1)
  foreach(tag case2_kit case2_photos case2_pack case2_mri case2_swab case2_bloodlab_v1)
    list(APPEND args --tag ${tag}=1)
  endforeach()
  # "Diagnosis", the talk skipped, the story box's ok: the case map.
  at(60 894 726 replay)
  at(120 957 746 replay)
  at(120 512 576 replay)
  set(after 150)
  # Both cards open, each with its green tick.
  set(pixels 486,240=2F8A90 312,166=5FAE6A 613,166=5FAE6A)
  set(lines "tag case2_done 1" "tag opened_case2 1")
elseif(STAGE STREQUAL "start")
  set(args --scene case_map --tag case1_done=1)
  # Case 2's open card, then yes in its start box: the ward, dimmed behind the case abstract.
  at(60 511 340 replay)
  at(60 415 466 replay)
  set(after 150)
  set(pixels 604,400=1B5760 150,450=585B57)
  set(lines "tag current_case 2" "tag case2_intro_seen 1" "tag opened_case2 1")
elseif(STAGE STREQUAL "locked")
  set(args --scene case_map)
  at(60 511 240 replay)
  set(after 60)
  # Case 2's grey card, no tick; its click only says when it opens.
  set(pixels 486,240!=2F8A90 613,166!=5FAE6A)
  set(lines "")
elseif(STAGE STREQUAL "talk")
  # The ward once the tick is caught: Tom, clicked in his bed, talks about it.
  set(args --scene case2_intro ${case2} --tag case2_tick_clue=1)
  at(60 510 430 replay)
  set(after 140)
  # Tom's portrait (his green shirt) beside the dialogue bar.
  set(pixels 107,665=5FAE6A)
  set(lines "")
else()
  message(FATAL_ERROR "unknown stage '${STAGE}'")
endif()

list(APPEND args ${damaged})
play_case_stage()
