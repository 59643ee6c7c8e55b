/*
 * Hand-built SDL events go through an EventTranslator, and the game's own input events that come
 * out are compared with tables of expected ones. The small builders fill in just the fields a test
 * cares about, and Translated gathers the result of one event in a new list, so an empty list
 * means the event was dropped. The translator carries state from one call to the next: whether
 * text is being typed and where the mouse last moved. Tests that touch that state therefore depend
 * on the order of their calls.
 */
#include <gtest/gtest.h>

#include "platform/event_translation.h"
#include "platform/gamepad.h"

namespace {

// The scancode is unknown unless given, so most callers test the key code alone; a digit row has
// to pass its scancode to be judged by position. A nonzero repeat marks the press as one the
// system generates while the key is held.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// The type chooses between press and release, since SDL uses the same button fields for both.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The text is copied into the event's fixed array, so a string too long for it would be cut; keep
// test strings short.
SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

// The list starts empty on each call, so its size is the number of events this one SDL event
// produced.
std::vector<InputEvent> Translated(EventTranslator& translator, const SDL_Event& event) {
  std::vector<InputEvent> out;
  translator.Translate(event, &out);
  return out;
}

}  // namespace

TEST(EventTranslation, AcceptsOnlyTheGameKeys) {
  struct Case {
    SDL_Keycode sym;
    int expected;  // 0: no event
  };
  // Letters come out as capitals: SDLK_a is 97 but 'A', 65, is expected. Both Enter keys share 13,
  // and Backspace and Delete share 8, so the game cannot tell the members of either pair apart.
  const Case cases[] = {
      {SDLK_ESCAPE, 27},   {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32},
      {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 8},  {SDLK_0, '0'},       {SDLK_5, '5'},
      {SDLK_9, '9'},       {SDLK_a, 'A'},     {SDLK_m, 'M'},       {SDLK_z, 'Z'},
      {SDLK_F1, 0},        {SDLK_F4, 0},      {SDLK_F10, 0},       {SDLK_COMMA, 0},
      {SDLK_MINUS, 0},     {SDLK_SLASH, 0},   {SDLK_TAB, kKeyTab}, {SDLK_LEFT, kKeyLeft},
      {SDLK_KP_1, 0},      {SDLK_LSHIFT, 0},  {SDLK_LALT, 0},      {0xE9 /* é key */, 0},
  };
  EventTranslator translator;
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    const auto out = Translated(translator, KeyDown(c.sym));
    if (c.expected == 0) {
      EXPECT_TRUE(out.empty());
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].type, InputEventType::Key);
      EXPECT_EQ(out[0].key, c.expected);
    }
  }
}

// The main row's digit keys are digits by position on any layout: on AZERTY the "1" key has
// the key code of '&'. The keypad's digits and a '&' elsewhere are not digit keys.
TEST(EventTranslation, MainRowDigitsWhateverTheLayout) {
  // Position decides for digits only. The key code '&' gives '1' at the main row's first digit
  // position and nothing at an unknown one, while SDLK_a at the position of Q still gives 'A', so
  // letters follow the layout.
  const struct {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int expected;
  } cases[] = {
      {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
      {0xE9, SDL_SCANCODE_2, '2'},
      {SDLK_RIGHTPAREN, SDL_SCANCODE_0, '0'},
      {SDLK_9, SDL_SCANCODE_9, '9'},
      {SDLK_AMPERSAND, SDL_SCANCODE_UNKNOWN, 0},
      {SDLK_KP_1, SDL_SCANCODE_KP_1, 0},
      {SDLK_a, SDL_SCANCODE_Q, 'A'},
  };
  EventTranslator translator;
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    const auto out = Translated(translator, KeyDown(c.sym, KMOD_NONE, 0, c.scancode));
    if (c.expected == 0) {
      EXPECT_TRUE(out.empty());
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].key, c.expected);
    }
  }
}

TEST(EventTranslation, DropsRepeatsAndAltKeysButNotShift) {
  EventTranslator translator;
  // These three presses differ from accepted ones only by the repeat flag or an Alt modifier, so
  // that alone must be what drops them.
  EXPECT_TRUE(Translated(translator, KeyDown(SDLK_a, KMOD_NONE, 1)).empty());
  EXPECT_TRUE(Translated(translator, KeyDown(SDLK_SPACE, KMOD_LALT)).empty());
  EXPECT_TRUE(Translated(translator, KeyDown(SDLK_x, KMOD_RALT)).empty());
  // Shifted and caps-locked letters are the same key.
  for (Uint16 mod : {KMOD_LSHIFT, KMOD_CAPS, KMOD_NONE}) {
    const auto out = Translated(translator, KeyDown(SDLK_q, mod));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, 'Q');
  }
  // While text is typed a held Backspace (or Delete) repeats; other held keys still do not.
  translator.SetTextInput(true);
  // Both keys yield 8 for a repeat, just as they do for a first press.
  for (SDL_Keycode sym : {SDLK_BACKSPACE, SDLK_DELETE}) {
    const auto out = Translated(translator, KeyDown(sym, KMOD_NONE, 1));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, 8);
  }
  EXPECT_TRUE(Translated(translator, KeyDown(SDLK_RETURN, KMOD_NONE, 1)).empty());
  translator.SetTextInput(false);
  // Turning text input off must bring the dropping of repeats back, or a held Backspace would keep
  // acting outside a text field.
  EXPECT_TRUE(Translated(translator, KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1)).empty());
  // Key up produces nothing.
  SDL_Event up = KeyDown(SDLK_a);
  // Only the type changes; the key fields stay those of an accepted press, so the empty result is
  // due to the release.
  up.type = SDL_KEYUP;
  EXPECT_TRUE(Translated(translator, up).empty());
}

// The same kind of event is sent before and after SetTextInput(true), which shows that the
// translator itself discards typed text while the switch is off.
TEST(EventTranslation, TextInputGivesUtf16UnitsOnlyWhileEnabled) {
  EventTranslator translator;
  EXPECT_TRUE(Translated(translator, Text("abc")).empty());
  translator.SetTextInput(true);
  // "Lú" then a letter outside the basic plane (two surrogate units).
  const auto out = Translated(translator, Text("L\xC3\xBA\xF0\x9D\x90\x80"));
  // Nine bytes would be wrong to expect here, and so would three characters: the output counts
  // UTF-16 units, one for L, one for ú and two for the last letter.
  ASSERT_EQ(out.size(), 4u);
  // The last letter is U+1D400. Less 0x10000 that leaves 0xD400, whose upper ten bits, 0x35, give
  // 0xD835 and whose lower ten bits, 0, give 0xDC00. The high unit has to come first.
  const char16_t expected[] = {u'L', u'\u00FA', 0xD835, 0xDC00};
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].type, InputEventType::Char);
    EXPECT_EQ(out[i].unit, expected[i]);
  }
  // A broken sequence becomes the replacement character, never a read past the text.
  const auto broken = Translated(translator, Text("\xC3"));
  // 0xC3 announces a two-byte sequence, but the string ends right after it.
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].unit, 0xFFFD);
}

TEST(EventTranslation, WindowAndRenderEvents) {
  struct Case {
    SDL_Event event;
    InputEventType expected;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event targets{};
  targets.type = SDL_RENDER_TARGETS_RESET;
  SDL_Event device{};
  device.type = SDL_RENDER_DEVICE_RESET;
  // Entering and leaving the window give the same event, so a receiver cannot tell the direction
  // from the type. Both SDL reset events likewise become DeviceReset, and the close button gives
  // the same Quit as SDL_QUIT. The resize row expects nothing at all, not an event of type None.
  const Case cases[] = {
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), InputEventType::Activate},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), InputEventType::Deactivate},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), InputEventType::Quit},
      {WindowEvent(SDL_WINDOWEVENT_EXPOSED), InputEventType::Expose},
      {WindowEvent(SDL_WINDOWEVENT_ENTER), InputEventType::PointerCrossed},
      {WindowEvent(SDL_WINDOWEVENT_LEAVE), InputEventType::PointerCrossed},
      {WindowEvent(SDL_WINDOWEVENT_RESIZED), InputEventType::None},
      {quit, InputEventType::Quit},
      {targets, InputEventType::DeviceReset},
      {device, InputEventType::DeviceReset},
  };
  EventTranslator translator;
  for (const Case& c : cases) {
    const auto out = Translated(translator, c.event);
    if (c.expected == InputEventType::None) {
      EXPECT_TRUE(out.empty());
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].type, c.expected);
    }
  }
}

TEST(EventTranslation, ClicksUseTheLastMovePosition) {
  EventTranslator translator;
  // Before any move the position is the initial one.
  auto out = Translated(translator, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 9));
  ASSERT_EQ(out.size(), 1u);
  // The click itself says 7, 9, yet 400, 300 comes out: the translator's starting position.
  EXPECT_EQ(out[0].x, 400);
  EXPECT_EQ(out[0].y, 300);

  // This move is what later clicks rely on, as it replaces the stored position.
  out = Translated(translator, Motion(512, 384));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::MouseMove);
  EXPECT_EQ(out[0].x, 512);
  EXPECT_EQ(out[0].y, 384);

  struct Case {
    Uint32 type;
    Uint8 button;
    InputEventType expected;
  };
  // The right button acts on press only and the middle one not at all; None here means an empty
  // list.
  const Case cases[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, InputEventType::LeftDown},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, InputEventType::LeftUp},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, InputEventType::RightDown},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, InputEventType::None},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, InputEventType::None},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, InputEventType::None},
  };
  for (const Case& c : cases) {
    // The click's own 1, 2 must not show up in the result; 512, 384 from the move above must.
    out = Translated(translator, Button(c.type, c.button, 1, 2));
    if (c.expected == InputEventType::None) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, c.expected);
    EXPECT_EQ(out[0].x, 512);
    EXPECT_EQ(out[0].y, 384);
  }
}

// Alt+Enter and F11 switch the display mode once per press; the Enter of Alt+Enter is no key
// for the game (it would confirm a box), while a plain Enter still is.
TEST(EventTranslation, AltEnterAndF11ToggleFullScreenAndNothingElse) {
  EventTranslator translator;
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
  } toggles[] = {{SDLK_RETURN, KMOD_LALT},
                 {SDLK_RETURN, KMOD_RALT},
                 {SDLK_KP_ENTER, KMOD_LALT},
                 {SDLK_F11, KMOD_NONE},
                 {SDLK_F11, KMOD_LSHIFT}};
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.sym);
    const auto out = Translated(translator, KeyDown(t.sym, t.mod));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::ToggleFullScreen);
    // The modifier is sent again with the repeat, so this is a held Alt+Enter or F11 and not a
    // plain held Enter.
    EXPECT_TRUE(Translated(translator, KeyDown(t.sym, t.mod, 1)).empty());  // held: once
  }
  const auto enter = Translated(translator, KeyDown(SDLK_RETURN));
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].type, InputEventType::Key);
  EXPECT_EQ(enter[0].key, 13);
}

// F5 and F9 are the author's keys: one event each, none while held, and never a game key.
TEST(EventTranslation, F5ReloadsAndF9TurnsTheDebugView) {
  EventTranslator translator;
  const struct {
    SDL_Keycode sym;
    InputEventType type;
  } keys[] = {{SDLK_F5, InputEventType::Reload}, {SDLK_F9, InputEventType::DebugView}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.sym);
    const auto out = Translated(translator, KeyDown(k.sym));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, k.type);
    EXPECT_TRUE(Translated(translator, KeyDown(k.sym, KMOD_NONE, 1)).empty());
  }
  // A neighbouring function key shows that F5 and F9 are picked out singly and not as part of a
  // range.
  EXPECT_TRUE(Translated(translator, KeyDown(SDLK_F6)).empty());
}

// Shift is a flag joined to the key's code by a bitwise or, and it is added for Tab and the arrows
// only. Code that compares such a key must mask the flag off or expect it.
TEST(EventTranslation, TabAndArrowsCarryShiftAndArrowsRepeat) {
  EventTranslator translator;
  const struct {
    SDL_Event event;
    int expected;  // 0: no event
  } cases[] = {
      {KeyDown(SDLK_TAB), kKeyTab},
      {KeyDown(SDLK_TAB, KMOD_LSHIFT), kKeyTab | kKeyShift},
      {KeyDown(SDLK_TAB, KMOD_NONE, 1), 0},  // a held Tab does not run through the controls
      {KeyDown(SDLK_DOWN), kKeyDown},
      {KeyDown(SDLK_UP, KMOD_RSHIFT), kKeyUp | kKeyShift},
      {KeyDown(SDLK_RIGHT, KMOD_NONE, 1), kKeyRight},  // a held arrow keeps moving
      {KeyDown(SDLK_a, KMOD_LSHIFT), 'A'},             // Shift changes no other key
  };
  for (const auto& c : cases) {
    const auto out = Translated(translator, c.event);
    if (c.expected == 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, c.expected);
  }
}

TEST(EventTranslation, ControllerButtonsSticksAndRemoval) {
  EventTranslator translator;
  // One event is reused for the three button checks, so each changes only the fields that differ
  // and the controller id stays 7.
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 7;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  auto out = Translated(translator, button);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PadDown);
  EXPECT_EQ(out[0].pad, 7);
  EXPECT_EQ(out[0].key, static_cast<int>(PadButton::Y));

  // A release is reported too, unlike a keyboard key's, so a button can act for as long as it is
  // held.
  button.type = SDL_CONTROLLERBUTTONUP;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  out = Translated(translator, button);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PadUp);
  EXPECT_EQ(out[0].key, static_cast<int>(PadButton::DpadLeft));

  button.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;  // not one the game uses
  EXPECT_TRUE(Translated(translator, button).empty());

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // The lowest 16-bit value passes through with its sign and size unchanged; no dead zone or
  // scaling is applied at this stage.
  axis.caxis.value = -32768;
  out = Translated(translator, axis);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PadAxis);
  EXPECT_EQ(out[0].pad, 3);
  EXPECT_EQ(out[0].key, static_cast<int>(PadAxis::LeftY));
  EXPECT_EQ(out[0].value, -32768);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;  // the right stick does nothing
  EXPECT_TRUE(Translated(translator, axis).empty());

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL gives the controller's instance id, the same kind of id that button and axis
  // events carry, so the receiver can match it to earlier input.
  removed.cdevice.which = 3;
  out = Translated(translator, removed);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::PadRemoved);
  EXPECT_EQ(out[0].pad, 3);
}
