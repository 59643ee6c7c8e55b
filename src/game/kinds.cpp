// The kinds list. A word may stand in the scene table (a scene's puzzle text), in the "puzzle"
// command's table, or in both with the same maker; the kinds of the hidden-object levels and
// of the plain screens have the common help page.
#include "game/kinds.h"

#include "game/levels/difference_level.h"
#include "game/levels/list_level.h"
#include "game/levels/put_back_level.h"
#include "game/minigames/blood_typing.h"
#include "game/minigames/mri_puzzle.h"
#include "game/minigames/swab_lab.h"
#include "game/story/cast_screen.h"
#include "game/story/heartbeat_screen.h"
#include "game/story/intro_screen.h"
#include "game/story/main_menu_screen.h"
#include "game/story/splash_screen.h"

namespace {

using enum KindWordIn;

constexpr ScreenKindRow kKinds[] = {
    // {word, tables, kind, help page, maker}
    {u"splash", Scene, kScreenPlain, nullptr, &MakeSplashScreen},
    {u"mainmenu", Scene, kScreenPlain, nullptr, &MakeMainMenuScreen},
    {u"heartbeat", Scene, kScreenPlain, nullptr, &MakeHeartbeatScreen},
    {u"cast", Scene, kScreenPlain, nullptr, &MakeCastScreen},
    {u"intro", Scene, kScreenPlain, nullptr, &MakeIntroScreen},
    {u"ho", Both, kScreenHiddenObject, nullptr, &MakeWordLevel},
    {u"sil", Puzzle, kScreenHiddenObject, nullptr, &MakeSilhouetteLevel},
    {u"ac", Puzzle, kScreenHiddenObject, nullptr, &MakeClueLevel},
    {u"std", Both, kScreenHiddenObject, nullptr, &MakeDifferenceLevel},
    {u"putback", Both, kScreenHiddenObject, nullptr, &MakePutBackLevel},
    {u"mri", Puzzle, kScreenMri, u"interface\\help_back3.jpg", &MakeMriPuzzle},
    {u"swab", Puzzle, kScreenSwab, u"interface\\help_back4.jpg", &MakeSwabLab},
    {u"typing", Puzzle, kScreenBloodTyping, u"interface\\help_back2.jpg", &MakeBloodTyping},
};

}  // namespace

std::span<const ScreenKindRow> GameKinds() { return kKinds; }
