// The box factory: which class each box type code opens. New box kinds add a row.
#include "ui/boxes/box_manager.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/help_box.h"
#include "ui/boxes/letter_box.h"
#include "ui/boxes/name_box.h"
#include "ui/boxes/options_box.h"
#include "ui/boxes/pause_menu_box.h"
#include "ui/boxes/players_box.h"
#include "ui/boxes/story_box.h"

namespace {

// The first row whose range holds the type wins; types no row takes are plain Boxes.
const BoxKind kBoxKinds[] = {
    {kBoxFirstName, kBoxNextName, &MakeBox<NameBox>},
    {kBoxPlayers, kBoxPlayers, &MakeBox<PlayersBox>},
    {kBoxOptions, kBoxOptions, &MakeBox<OptionsBox>},
    {kBoxPauseMenu, kBoxPauseMenu, &MakeBox<PauseMenuBox>},
    {kBoxMode, kBoxMode, &MakeBox<ModeBox>},
    {kBoxClue, kBoxClue, &MakeBox<ClueBox>},
    {kBoxStory, kBoxStory, &MakeBox<StoryBox>},
    {kBoxLetter, kBoxLetter, &MakeBox<LetterBox>},
    {kBoxHelp, kBoxHelp, &MakeBox<HelpBox>},
};

}  // namespace

Box* CreateBoxForType(int16_t type) {
  for (const BoxKind& kind : kBoxKinds)
    if (type >= kind.firstType && type <= kind.lastType && kind.make)
      if (Box* box = kind.make()) return box;
  return new Box();
}
