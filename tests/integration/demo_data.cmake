# The demo data: every archive lists the entries the game reads on the way in (splash, menu,
# boxes, case map, case 1 intro), and every picture in it decodes with the game's decoder.
# Run with -DTOOL=larkspur-tool -DDATA=<game folder>.
set(expected_interface
  buttonbox.png menubox.png modebox.png namebox.png optionsbox.png playersbox.png cluebox.png
  letterbox.png helpbox.png yes.png yes_over.png no.png no_over.png ok.png ok_over.png
  ok_disable.png resume.png resume_over.png options.png options_over.png help.png help_over.png
  quit.png quit_over.png timed.png timed_over.png relaxed.png relaxed_over.png done.png
  done_over.png new.png new_over.png new_disable.png delete.png delete_over.png
  delete_disable.png credits.png credits_over.png help2.png help2_over.png caret.png slider.png
  check.png glow.jpg cursor01.tga cursor02.tga help_back1.jpg help_back2.jpg help_back3.jpg
  help_back4.jpg credits_back.jpg fonts\\DejaVuSans.ttf fonts\\DejaVuSans-Bold.ttf
  fonts\\DejaVuSerif.ttf fonts\\DejaVuSerif-Bold.ttf)
set(expected_text interface.txt font.txt events.txt items.txt docs.txt abstract.txt)
set(expected_scenes splash.mm1 intro.mm1 mainmenu.mm1 case_map.mm1 case1_intro.mm1
  intro\\background.jpg mainmenu\\background.jpg case_map\\background.jpg
  case1_intro\\background.jpg special\\chart.png special\\thermometer.png special\\referral.png
  special\\referral_icon.png)
set(expected_sounds mouseover.wav mouseclick.wav special.wav match1.wav match2.wav hint1.wav
  typing.wav level.wav)
set(expected_sound soundtest.wav music\\menu.mp3)
# The blood-typing bench: its scenes and the sounds the screen plays by name.
list(APPEND expected_scenes case1_bloodlab.mm1 test_typing2.mm1 test_typing3.mm1
  bloodlab\\background.jpg bloodlab\\submit.png bloodlab\\submit_over.png)
list(APPEND expected_sounds syringe.wav blood.wav blood2.wav dropper.wav dropper2.wav cell1.wav
  cell2.wav lose.wav)
# The opening's night scene and cast.
list(APPEND expected_scenes heartbeat.mm1 cast.mm1 heartbeat\\trace01.png cast\\char1_base.png
  cast\\char1_blur.png cast\\char1_name1.png cast\\char1_name2.png cast\\logo.png)
list(APPEND expected_sounds beep.wav)
# Case 1's voice clues in Mr Hale's kitchen: the scene, its room and the spoken clues.
list(APPEND expected_scenes case1_voices.mm1 case1_kitchen\\background.jpg
  case1_kitchen\\jug.png case1_kitchen\\cleaner.png)
list(APPEND expected_sounds clues\\Jug.wav clues\\Cleaner.wav clues\\Calendar.wav)
# Case 2: its ward, levels and labs, the new portraits and the spoken clues.
list(APPEND expected_scenes case2_intro.mm1 case2_kit.mm1 case2_photos.mm1 case2_pack.mm1
  case2_mri.mm1 case2_swab.mm1 case2_bloodlab.mm1 case2_intro\\background.jpg
  characters\\tom_reed.png characters\\mrs_reed.png case_map\\done.png)
list(APPEND expected_sounds clues\\case2_Sock.wav clues\\case2_Torch.wav)
# Case 3: its ward, levels and labs, the word list, the new portraits and the alarm's chirp.
list(APPEND expected_scenes case3_intro.mm1 case3_kitchen.mm1 case3_kitchen.txt case3_photos.mm1
  case3_hall.mm1 case3_mri.mm1 case3_swab.mm1 case3_bloodlab.mm1 case3_intro\\background.jpg
  characters\\vera.png characters\\nell.png characters\\danny.png case_map\\case3_open.png)
list(APPEND expected_sounds case3_chirp.wav)

set(failures "")
foreach(folder interface text scenes sounds sound)
  set(archive ${DATA}/data/${folder}.dat)
  execute_process(COMMAND ${TOOL} list ${archive} RESULT_VARIABLE rc OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors)
  if(NOT rc EQUAL 0)
    string(APPEND failures "${folder}.dat: list failed (${rc}) ${errors}\n")
    continue()
  endif()
  foreach(entry ${expected_${folder}})
    string(FIND "${listing}" "${folder}\\${entry}\t" at)
    if(at EQUAL -1)
      string(APPEND failures "${folder}.dat: no entry ${folder}\\${entry}\n")
    endif()
  endforeach()
  execute_process(COMMAND ${TOOL} image check ${archive} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(APPEND failures "${folder}.dat: broken pictures:\n${out}")
  endif()
endforeach()

# The sounds are RIFF/WAVE, the music too despite its name.
foreach(folder sounds sound)
  file(REMOVE_RECURSE ${TMP}/${folder})
  execute_process(COMMAND ${TOOL} unpack ${DATA}/data/${folder}.dat ${TMP} RESULT_VARIABLE rc)
  foreach(entry ${expected_${folder}})
    string(REPLACE "\\" "/" path "${TMP}/${folder}/${entry}")
    if(EXISTS ${path})
      file(READ ${path} head LIMIT 12 HEX)
      if(NOT head MATCHES "^52494646........57415645$")
        string(APPEND failures "${folder}\\${entry}: not RIFF/WAVE\n")
      endif()
    endif()
  endforeach()
endforeach()

foreach(loose logo1.jpg logo2.jpg)
  if(NOT EXISTS ${DATA}/${loose})
    string(APPEND failures "no loose ${loose}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
