// The box factory: which class each box type code opens. New box kinds add a row.
#include "ui/boxes/box_manager.h"
#include "ui/boxes/button_box.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/help_box.h"
#include "ui/boxes/letter_box.h"
#include "ui/boxes/name_box.h"
#include "ui/boxes/options_box.h"
#include "ui/boxes/pause_menu_box.h"
#include "ui/boxes/players_box.h"
#include "ui/boxes/story_box.h"

namespace {

// The first row whose range holds the type wins.
const BoxKind kBoxKinds[] = {
    {kBoxQuit, kBoxQuit, &MakeBox<ButtonBox>},
    {kBoxFirstName, kBoxNextName, &MakeBox<NameBox>},
    {kBoxPlayers, kBoxPlayers, &MakeBox<PlayersBox>},
    {kBoxConfirmDelete, kBoxConfirmDelete, &MakeBox<ButtonBox>},
    {kBoxOptions, kBoxOptions, &MakeBox<OptionsBox>},
    {kBoxPauseMenu, kBoxPauseMenu, &MakeBox<PauseMenuBox>},
    {kBoxMode, kBoxMode, &MakeBox<ModeBox>},
    {kBoxClue, kBoxClue, &MakeBox<ClueBox>},
    {9, kBoxNewGame, &MakeBox<ButtonBox>},  // ok (9 to 12: 11 "miss", 12 "timeout"), yes/no (13)
    {kBoxStory, kBoxStory, &MakeBox<StoryBox>},
    {kBoxLetter, kBoxLetter, &MakeBox<LetterBox>},
    {kBoxNewGameOrMap, kBoxNewGameOrMap, &MakeBox<ButtonBox>},
    {kBoxHelp, kBoxHelp, &MakeBox<HelpBox>},
    {kBoxStartCase1, kBoxStartCase1 + 2, &MakeBox<ButtonBox>},
};

// A type no row takes opens a button box without buttons (Enter, Escape or "killbox" close it).
constexpr BoxMaker kOtherTypes = &MakeBox<ButtonBox>;

}  // namespace

Box* CreateBoxForType(int16_t type) {
  for (const BoxKind& kind : kBoxKinds)
    if (type >= kind.firstType && type <= kind.lastType && kind.make)
      if (Box* box = kind.make()) return box;
  return kOtherTypes();
}
