larkspur_unit_test(unit_boxes_info
  SOURCES info_boxes_test.cpp story_box_test.cpp story_screens_test.cpp opening_screens_test.cpp
    box_text_fit_test.cpp
  LIBS larkspur_game larkspur_ui)
