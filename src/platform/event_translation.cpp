/*
 * Maps one SDL event at a time to zero or more InputEvents appended to the caller's list.
 * Translate switches on the event type and relies on two lookups, TranslateKey for the keyboard
 * and ButtonOf for controllers; their results 0 and PadButton::Count mean that the event is
 * dropped. Mouse motion stores the position that later clicks reuse, so events must be fed in the
 * order they arrived.
 */
#include "platform/event_translation.h"

#include <string_view>

#include "base/utf.h"
#include "platform/gamepad.h"

int TranslateKey(SDL_Keycode key, SDL_Scancode scancode) {
  // The main row's digits by their position, as on every layout they are the digit keys even
  // where the key types a symbol (AZERTY): its key code then is that symbol.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  // Zero needs its own test because SDL numbers the row 1 to 9 and then 0, which puts its scancode
  // after that of 9.
  if (scancode == SDL_SCANCODE_0) return '0';
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_SPACE:
      return 32;
    // Both keys give 8, so receivers cannot tell them apart, and the repeat exception for text
    // entry in Translate covers Delete too.
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
      return 8;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    default:
      break;
  }
  // Reached when the scancode is not on the main row, for instance when the caller leaves it at
  // its default. Keypad digits have key codes of their own and end at 0.
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  // SDL names letter keys by their lower-case character: 'q' is 16 past 'a', which gives 'A' + 16
  // = 'Q'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= 'A' && key <= 'Z') return key;
  return 0;
}

namespace {

InputEvent Make(InputEventType type) {
  InputEvent e;
  e.type = type;
  return e;
}

// A range test, so the four arrow codes must stay consecutive, with kKeyLeft lowest and kKeyDown
// highest.
bool IsArrow(int key) { return key >= kKeyLeft && key <= kKeyDown; }

// Count doubles as the answer for a button without a case here, such as the guide button; callers
// must test for it before using the result.
PadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    default:
      return PadButton::Count;
  }
}

}  // namespace

void EventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>* out) {
  switch (event.type) {
    case SDL_QUIT:
      out->push_back(Make(InputEventType::Quit));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out->push_back(Make(InputEventType::Activate));
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out->push_back(Make(InputEventType::Deactivate));
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // SDL also sends SDL_QUIT once the last window closes, so closing it can yield two Quit
          // events.
          out->push_back(Make(InputEventType::Quit));
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          out->push_back(Make(InputEventType::Expose));
          break;
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
          out->push_back(Make(InputEventType::PointerCrossed));
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      out->push_back(Make(InputEventType::DeviceReset));
      break;
    case SDL_MOUSEMOTION: {
      lastX_ = event.motion.x;
      lastY_ = event.motion.y;
      InputEvent e = Make(InputEventType::MouseMove);
      e.x = lastX_;
      e.y = lastY_;
      out->push_back(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      InputEventType type = InputEventType::None;
      if (event.button.button == SDL_BUTTON_LEFT)
        type = down ? InputEventType::LeftDown : InputEventType::LeftUp;
      else if (event.button.button == SDL_BUTTON_RIGHT && down)
        type = InputEventType::RightDown;
      // Still None for the middle and side buttons and for the release of the right one.
      if (type == InputEventType::None) break;
      InputEvent e = Make(type);
      e.x = lastX_;
      e.y = lastY_;
      out->push_back(e);
      break;
    }
    case SDL_KEYDOWN: {
      // Alt+Enter and F11 switch the display mode; the Enter never reaches the game.
      const bool enter =
          event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER;
      // Repeats are tested inside the branch, so a held Alt+Enter is swallowed as well instead of
      // falling through and arriving as key 13.
      if (((event.key.keysym.mod & KMOD_ALT) != 0 && enter) || event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) out->push_back(Make(InputEventType::ToggleFullScreen));
        break;
      }
      if (event.key.keysym.sym == SDLK_F5 || event.key.keysym.sym == SDLK_F9) {
        if (event.key.repeat == 0)
          out->push_back(Make(event.key.keysym.sym == SDLK_F5 ? InputEventType::Reload
                                                              : InputEventType::DebugView));
        break;
      }
      // Must come after the Alt+Enter test, which it would otherwise swallow. F5 and F9 are
      // handled above it and so work with Alt held too.
      if ((event.key.keysym.mod & KMOD_ALT) != 0) break;
      const int key = TranslateKey(event.key.keysym.sym, event.key.keysym.scancode);
      if (key == 0) break;
      // Held keys do not repeat, except Backspace while text is typed: a held Backspace keeps
      // erasing, as held letters keep typing.
      // Held arrows keep moving the cursor.
      if (event.key.repeat != 0 && !(textInput_ && key == 8) && !IsArrow(key)) break;
      InputEvent e = Make(InputEventType::Key);
      e.key = key;
      // The tests use the bare key, since a code with kKeyShift added would no longer match. For
      // letters and digits Shift leaves no trace in the Key event.
      if ((key == kKeyTab || IsArrow(key)) && (event.key.keysym.mod & KMOD_SHIFT) != 0)
        e.key |= kKeyShift;
      out->push_back(e);
      break;
    }
    case SDL_TEXTINPUT: {
      // Typed characters arrive in addition to the key press: the A key gives Key 'A' and, while
      // text input is on, also Char 'a'.
      if (!textInput_) break;
      // The text field is a terminated UTF-8 array of fixed size.
      const char* text = event.text.text;
      size_t length = 0;
      while (length < sizeof(event.text.text) && text[length] != 0) ++length;
      // A character beyond U+FFFF takes two units and so two Char events in a row, which the
      // receiver has to join.
      for (char16_t unit : ToUtf16(std::string_view(text, length))) {
        InputEvent e = Make(InputEventType::Char);
        e.unit = unit;
        out->push_back(e);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const PadButton button = ButtonOf(event.cbutton.button);
      if (button == PadButton::Count) break;
      InputEvent e = Make(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadDown
                                                                 : InputEventType::PadUp);
      e.pad = event.cbutton.which;
      // For pad events the key field carries the PadButton or PadAxis number, not a keyboard code,
      // so it must be read together with the event type.
      e.key = static_cast<int>(button);
      out->push_back(e);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Count stays in place for the right stick and the triggers, whose motion is dropped.
      PadAxis axis = PadAxis::Count;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) axis = PadAxis::LeftX;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) axis = PadAxis::LeftY;
      if (axis == PadAxis::Count) break;
      InputEvent e = Make(InputEventType::PadAxis);
      e.pad = event.caxis.which;
      e.key = static_cast<int>(axis);
      // Passed on as SDL reports it, from -32768 to 32767; no dead zone is applied here.
      e.value = event.caxis.value;
      out->push_back(e);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      InputEvent e = Make(InputEventType::PadRemoved);
      e.pad = event.cdevice.which;
      out->push_back(e);
      break;
    }
    default:
      break;
  }
}
