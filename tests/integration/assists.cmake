# The assists of the options box, each seen with it on and with it off in the same play, and
# the options box that sets them. Stops at STAGE to look:
#   lens       the words list level in Mr Hale's flat with the pointer on the orchid and Z
#              pressed (assists_lens.replay): with "Magnifier" on, a lens 200 pixels across
#              round the pointer shows the orchid twice as large, the lens button sits in the
#              toolbar; with it off, Z changes nothing: the frame is the one played without Z
#   find       the same, then a click at the lens's centre: the orchid is found (its entry
#              struck through, as without the lens)
#   hover      the ward with the pointer on the "Hale's flat" button: with "Outline what can
#              be clicked" on, an amber outline along its edges; off, the button as it is
#   typing     blood typing after anti-B (blood_typing.replay, its "reaction" stage): with
#              "Colour-blind friendly" on, a plus badge on the clumped dish and a minus badge
#              over the anti-A bottle tested before; off, the bench as it is
#   swab       the swab lab running (swab_lab.replay): with "Colour-blind friendly" on, only the
#              dish differs from the lab with it off (rings round infected cells, dark bacteria)
#   list       the words list with the orchid found: with "Colour-blind friendly" on, a check
#              mark right of its struck entry; off, the toolbar's ground there
# Arguments: GAME PROBE DATA TMP STAGE, and LENS (assists_lens.replay), TYPING
# (blood_typing.replay), SWAB (swab_lab.replay).
include(${CMAKE_CURRENT_LIST_DIR}/case1_state.cmake)
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
case1_player()
file(READ ${TMP}/user/settings.ini player_settings)
file(RENAME ${TMP}/user ${TMP}/user_start)

# play(NAME ASSISTS FRAMES REPLAY TAGS...): the ward of case 1 at the point TAGS give, with the
# settings lines ASSISTS ("Magnifier=1;ColourBlind=0", or "" for none), FRAMES frames of
# REPLAY; the screenshot is kept as ${TMP}/NAME.png.
# Every run starts from the player's slot as case1_player() left it.
function(play name assists frames replay)
  file(REMOVE_RECURSE ${TMP}/user)
  file(COPY ${TMP}/user_start/ DESTINATION ${TMP}/user)
  string(REPLACE ";" "\n" lines "${assists}")
  file(WRITE ${TMP}/user/settings.ini "${player_settings}${lines}\n")
  play_case1(${frames} ${replay} TAGS ${ARGN})
  file(RENAME ${TMP}/shot.png ${TMP}/${name}.png)
endfunction()

# pixels(SHOT CHECK...): expect_pixels on ${TMP}/SHOT.png.
function(pixels shot)
  file(COPY_FILE ${TMP}/${shot}.png ${TMP}/shot.png)
  expect_pixels(${ARGN})
endfunction()

# differ(A B RECT...): ${TMP}/A.png and ${TMP}/B.png differ somewhere inside each rectangle
# "X,Y,W,H" and nowhere outside all of them (the rectangles do not overlap); with no rectangle
# they are the same picture.
function(differ a b)
  set(total 0)
  set(inside_sum 0)
  foreach(rect ${ARGN} 0,0,0,0)
    execute_process(COMMAND ${PROBE} differ ${TMP}/${a}.png ${TMP}/${b}.png ${rect}
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "inside ([0-9]+) outside ([0-9]+)")
      message(FATAL_ERROR "${a} against ${b}: ${out}")
    endif()
    math(EXPR total "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2}")
    if(NOT rect STREQUAL "0,0,0,0")
      if(CMAKE_MATCH_1 EQUAL 0)
        message(FATAL_ERROR "${a} and ${b} do not differ in ${rect}")
      endif()
      math(EXPR inside_sum "${inside_sum} + ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT total EQUAL inside_sum)
    math(EXPR elsewhere "${total} - ${inside_sum}")
    message(FATAL_ERROR "${a} and ${b} differ in ${elsewhere} pixels outside ${ARGN}")
  endif()
endfunction()

set(after_words case1_evening_clue=1 case1_diff=0)
set(white F7FCFB)
if(STAGE STREQUAL "lens" OR STAGE STREQUAL "find")
  if(STAGE STREQUAL "lens")
    set(frames 234)
  else()
    set(frames 400)
  endif()
  file(READ ${LENS} lens_replay)
  string(REGEX REPLACE "\n\\+2 key Z\n" "\n+2 move 140 282\n" no_key "${lens_replay}")
  file(WRITE ${TMP}/no_key.replay "${no_key}")
  play(on "Magnifier=1" ${frames} ${LENS} ${after_words})
  play(off "Magnifier=0" ${frames} ${LENS} ${after_words})
  play(plain "" ${frames} ${TMP}/no_key.replay ${after_words})
  # Off, the key changed nothing at all.
  differ(off plain)
  if(STAGE STREQUAL "lens")
    # The rim left, right and above the pointer (141, 282), 100 to 104 pixels out; the lens
    # button between the clock's box and the menu button; neither with the assist off.
    pixels(on 39,282=${white} 240,282=${white} 141,180=${white} 950,718=2F8A90)
    pixels(off 39,282!=${white} 240,282!=${white} 950,718!=2F8A90)
    # Twice as large: what lies (dx, dy) from the pointer in the frame without the lens shows
    # at (2 dx, 2 dy) in the lens (points in even patches of the wall, curtain and window).
    execute_process(COMMAND ${PROBE} pixels ${TMP}/plain.png 111,262 181,252 111,302
                    OUTPUT_VARIABLE plain_pixels)
    string(REGEX MATCHALL "[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]\n" colours
           "${plain_pixels}")
    list(TRANSFORM colours STRIP)
    list(GET colours 0 up_left)
    list(GET colours 1 up_right)
    list(GET colours 2 down_left)
    pixels(on 81,242=${up_left} 221,222=${up_right} 81,322=${down_left})
    # Everything outside the lens and its button is the frame without them.
    differ(on plain 36,177,211,211 942,696,31,31)
  else()
    # The orchid's entry struck through, as the list level test sees it without the lens.
    pixels(on 309,662=4D6F74 329,662=4D6F74)
    pixels(off 309,662=4D6F74 329,662=4D6F74)
  endif()
elseif(STAGE STREQUAL "hover")
  file(WRITE ${TMP}/hover.replay "+50 move 322 725\n+30 move 322 726\n")
  play(on "Outline=1" 90 ${TMP}/hover.replay ${after_words})
  play(off "Outline=0" 90 ${TMP}/hover.replay ${after_words})
  # The outline along the button's rectangle (232..412 x 700..752), in the boxes' amber.
  pixels(on 232,740=F2B66D 412,740=F2B66D 300,700=F2B66D 300,752=F2B66D)
  pixels(off 232,740!=F2B66D 412,740!=F2B66D 300,700!=F2B66D 300,752!=F2B66D)
  # Nothing else changed: the outline and the cursor's glow by the pointer.
  differ(on off 225,693,195,67)
elseif(STAGE STREQUAL "typing")
  set(tags case1_voices_clue=1 case1_mister_clue=1 case1_scan_order=0 case1_mri=1
      case1_bloods_order=0)
  play(on "ColourBlind=1" 946 ${TYPING} ${tags})
  play(off "ColourBlind=0" 946 ${TYPING} ${tags})
  # The clumps on the dish (blood_typing.cmake's "reaction" stage) in both.
  pixels(on 486,498=7A1219 558,488=7A1219)
  pixels(off 486,498=7A1219 558,488=7A1219)
  # The dish's plus badge (vermillion) and anti-A's minus badge (blue) only with the assist.
  pixels(on 592,476=D55E00 597,481=FFFFFF 715,381=0072B2 720,385=FFFFFF)
  pixels(off 592,476!=D55E00 715,381!=0072B2)
elseif(STAGE STREQUAL "swab")
  set(tags case1_evening_clue=1 case1_flat=0 case1_flat_clue=1 case1_swab_order=0)
  play(on "ColourBlind=1" 500 ${SWAB} ${tags})
  play(off "ColourBlind=0" 500 ${SWAB} ${tags})
  # The dish's window is the only place that differs.
  differ(on off 187,0,640,640)
elseif(STAGE STREQUAL "list")
  file(READ ${LENS} lens_replay)
  string(REGEX REPLACE "\n\\+2 key Z\n" "\n+2 move 140 282\n" no_key "${lens_replay}")
  file(WRITE ${TMP}/no_key.replay "${no_key}")
  play(on "ColourBlind=1" 400 ${TMP}/no_key.replay ${after_words})
  play(off "ColourBlind=0" 400 ${TMP}/no_key.replay ${after_words})
  pixels(on 309,662=4D6F74 372,664=FFFFFF)
  pixels(off 309,662=4D6F74 372,664=123F46)
  differ(on off 360,650,30,25)
else()
  message(FATAL_ERROR "unknown stage '${STAGE}'")
endif()
