# Plays case 3, "The Winter House", one piece at a time: each STAGE starts the game at a scene of
# the case (--scene, with the tags the earlier pieces would have left, --tag), plays the piece to
# its end through a replay in relative frames, and looks at the screenshot and the saved slot.
#   kitchen   the kitchen (words list): the fourteen things clicked, then the soot on the
#             boiler with the thermometer (the wrong tool, a miss) and the swab; the talk
#             skipped, back in the ward with the soot's clue box
#   photos    the house photos (difference level): the help's ok, the eight differences, some
#             clicked on the photo without them; the talk skipped, back in the ward with the
#             flue's clue box
#   ring      the photos' first find, the nest clicked on the photo without it: an amber ring
#             round its place on both photos, the nest gone from the flue
#   hall      the hall shelf (put-back level): the eight things carried to their marks; the
#             talk skipped, back in the ward with the alarm's clue box over the leaflet
#   mri, swab, typing   each lab skipped with the toolbar's skip button (the talk after it
#             skipped): back in the ward, the lab's button gone
#   talk      Danny in the ward, once the alarm is found: his talk about the battery
#   docs      the documents tab in the kitchen once the alarm is found: Nell's notes and the
#             leaflet, not case 2's letter; a click opens the notes
#   continue  the case map with case 3 begun: its card leads back to the ward
#   ending    every piece done: "Diagnosis", the talk skipped, the closing story box's ok; the
#             case map shows all three cases done
#   start     the case map after case 2: case 3's card opens its start box; yes leads to the
#             ward with the case abstract
#   locked    the case map after case 1 only: case 3's card is grey, without a tick
# Arguments: GAME PROBE DATA TMP STAGE.
include(${CMAKE_CURRENT_LIST_DIR}/case_stage.cmake)

set(case3 --tag current_case=3 --tag case3_intro_seen=1)
set(replay "")
set(gone "")
# The clue box over the ward: its panel and its ok button.
set(cluebox 300,400=1B5760 512,512=2E898E)
if(STAGE STREQUAL "kitchen")
  set(args --scene case3_kitchen ${case3})
  # Kettle, toaster, radio, clock, teapot, biscuit tin, mug, candle, scarf, hot-water bottle,
  # slippers, cat's bowl, gloves, keys: the middle of each.
  set(wait 150)
  foreach(place 145,352 266,354 372,355 470,70 509,468 613,476 696,475 767,461 198,492 70,420
                378,576 916,583 937,328 985,208)
    string(REPLACE "," ";" xy ${place})
    list(GET xy 0 x)
    list(GET xy 1 y)
    at(${wait} ${x} ${y} replay)
    set(wait 20)
  endforeach()
  # The tools tab; the thermometer on the soot is the wrong tool, the swab takes it.
  at(20 378 628 replay)
  at(15 267 700 replay)
  at(15 788 134 replay)
  at(15 457 700 replay)
  at(15 788 134 replay)
  # The talk after the level: its skip button.
  at(180 957 746 replay)
  set(after 200)
  set(pixels ${cluebox})
  set(lines "tag case3_kitchen 0" "tag case3_swabbed_soot 1" "tag case3_tool_nomatch 1"
            "tag case3_soot_clue 1")
  set(gone case3_kitchen_started case3_kitchen_found)
elseif(STAGE STREQUAL "photos")
  set(args --scene case3_photos ${case3})
  # The help box's ok, then the eight differences, on either photo.
  at(100 512 466 replay)
  at(60 432 368 replay)  # the nest in the flue, on the right photo, clicked on the left one
  at(18 594 441 replay)  # the snowman
  at(18 752 408 replay)  # the wreath, on the left photo, clicked on the right one
  at(18 677 330 replay)  # the cat at the window
  at(18 445 538 replay)  # the sled
  at(18 320 320 replay)  # the lamp
  at(18 692 267 replay)  # the icicles
  at(18 170 135 replay)  # the robin
  at(180 957 746 replay)
  set(after 200)
  set(pixels ${cluebox})
  set(lines "tag case3_photos 0" "tag case3_flue_clue 1" "tag case3_house_told 1")
  set(gone case3_photos_started case3_photos_found)
elseif(STAGE STREQUAL "ring")
  set(args --scene case3_photos ${case3})
  # The help box's ok, then the nest on the left photo, where it is missing.
  at(100 512 466 replay)
  at(60 432 368 replay)
  set(after 240)
  # Its amber ring on both photos, the nest gone from the right one; the level runs on.
  set(pixels 404,368=F2B66D 916,368=F2B66D 950,368!=8C6040)
  set(lines "tag case3_photos_ring_nest 1" "tag case3_photos_found 1")
elseif(STAGE STREQUAL "hall")
  set(args --scene case3_hall ${case3} --tag case3_shelf_told=1)
  # The first cell of the strip always holds the next thing in scene order; each goes to the
  # middle of its mark.
  set(wait 120)
  foreach(place 175,185 405,188 632,179 838,188 162,433 405,427 635,430 847,428)
    string(REPLACE "," ";" xy ${place})
    list(GET xy 0 x)
    list(GET xy 1 y)
    at(${wait} 270 704 replay)
    at(10 ${x} ${y} replay)
    set(wait 100)
  endforeach()
  at(200 957 746 replay)
  set(after 200)
  set(pixels ${cluebox})
  set(lines "tag case3_hall 0" "tag case3_alarm_clue 1" "tag case3_alarm_talk 0")
  set(gone case3_hall_started case3_hall_item case3_hall_found)
elseif(STAGE MATCHES "^(mri|swab|typing)$")
  set(scene_mri case3_mri)
  set(scene_swab case3_swab)
  set(scene_typing case3_bloodlab)
  set(tag_mri case3_mri)
  set(tag_swab case3_swab)
  set(tag_typing case3_bloodlab_v2)
  set(args --scene ${scene_${STAGE}} ${case3})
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
  set(pixels ${x_${STAGE}},${y_${STAGE}}=DBE5EC)
  set(lines "tag ${tag_${STAGE}} 1" "state last_location3 case3_intro")
elseif(STAGE STREQUAL "talk")
  set(args --scene case3_intro ${case3} --tag case3_alarm_clue=1)
  # Danny, then a look while he speaks: his portrait in the dialogue bar.
  at(60 940 480 replay)
  set(after 60)
  set(pixels 107,600=A86B45)
  set(lines "")
elseif(STAGE STREQUAL "docs")
  set(args --scene case3_kitchen ${case3} --tag case3_alarm_clue=1 --tag case2_intro_seen=1)
  # The documents tab: Nell's notes and the leaflet (case 2's letter stays away: the third
  # place is bare panel), then a click on the notes opens them over the dimmed screen.
  at(150 499 628 replay)
  at(30 270 704 replay)
  set(after 60)
  set(pixels 512,140=B89BC9 380,672=471510 490,672=06171A)
  set(lines "")
elseif(STAGE STREQUAL "continue")
  set(args --scene case_map --tag case1_done=1 --tag case2_done=1 --tag case3_intro_seen=1
           --tag case3_kitchen=1)
  # Case 3 begun: its card leads straight back to the ward, without the case abstract, the
  # kitchen's button gone.
  at(60 812 340 replay)
  set(after 120)
  set(pixels 600,300=EEF3F6 130,666=DBE5EC)
  set(lines "tag current_case 3")
elseif(STAGE STREQUAL "ending")
  set(args --scene case3_intro ${case3} --tag case1_done=1 --tag case2_done=1)
  foreach(tag case3_kitchen case3_photos case3_hall case3_mri case3_swab case3_bloodlab_v2)
    list(APPEND args --tag ${tag}=1)
  endforeach()
  # "Diagnosis", the talk skipped, the story box's ok: the case map.
  at(60 894 726 replay)
  at(120 957 746 replay)
  at(120 512 626 replay)
  set(after 150)
  # The third card open, each card with its green tick.
  set(pixels 787,240=2F8A90 312,166=5FAE6A 613,166=5FAE6A 914,166=5FAE6A)
  set(lines "tag case3_done 1" "tag opened_case3 1")
elseif(STAGE STREQUAL "start")
  set(args --scene case_map --tag case1_done=1 --tag case2_done=1)
  # Case 3's open card, then yes in its start box: the ward, dimmed behind the case abstract.
  at(60 812 340 replay)
  at(60 415 466 replay)
  set(after 150)
  set(pixels 604,400=1B5760 150,450=585A5B)
  set(lines "tag current_case 3" "tag case3_intro_seen 1" "tag opened_case3 1")
elseif(STAGE STREQUAL "locked")
  set(args --scene case_map --tag case1_done=1)
  at(60 812 240 replay)
  set(after 60)
  # Case 3's grey card, no tick; its click only says when it opens.
  set(pixels 787,240!=2F8A90 914,166!=5FAE6A)
  set(lines "")
  set(gone current_case case3_intro_seen)
else()
  message(FATAL_ERROR "unknown stage '${STAGE}'")
endif()

play_case_stage()
