/*
 * Drives the platform window in two forms: headless, where the test feeds the input queue itself,
 * and on a display through SDL's dummy driver. Drawing goes through the renderer that the window
 * hands out and is checked by reading pixels back. A simulated device reset ties the two together:
 * textures are lost at once, while the news arrives through the event queue. Failure to open a
 * display and the stderr fallback for messages come last.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window.h"

namespace {

// gtest's ASSERT macros need a void function, so this can only record a failure with EXPECT;
// callers check for null again before using the window.
std::unique_ptr<Window> Headless() {
  WindowConfig config;
  config.headless = true;
  std::string error;
  auto window = Window::Create(config, &error);
  EXPECT_NE(window, nullptr) << error;
  return window;
}

}  // namespace

TEST(HeadlessWindow, StartsActiveAndReplaysPushedEventsInOrder) {
  auto window = Headless();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsHeadless());
  EXPECT_TRUE(window->MouseInside());
  InputEvent move;
  move.type = InputEventType::MouseMove;
  move.x = 10;
  move.y = 20;
  window->PushEvent(move);
  InputEvent key;
  key.type = InputEventType::Key;
  key.key = 'A';
  window->PushEvent(key);

  InputEvent event;
  // The window queued Activate on creation, ahead of the two pushed events.
  ASSERT_TRUE(window->PollEvent(&event));
  EXPECT_EQ(event.type, InputEventType::Activate);
  ASSERT_TRUE(window->PollEvent(&event));
  EXPECT_EQ(event.type, InputEventType::MouseMove);
  EXPECT_EQ(event.x, 10);
  EXPECT_EQ(event.y, 20);
  ASSERT_TRUE(window->WaitEvent(&event));
  EXPECT_EQ(event.key, 'A');
  EXPECT_FALSE(window->PollEvent(&event));
  EXPECT_FALSE(window->WaitEvent(&event));  // nothing can ever arrive: no blocking

  EXPECT_TRUE(window->SetFullScreen(false));
  EXPECT_FALSE(window->IsFullScreen());
}

TEST(HeadlessWindow, SimulatedDeviceResetLosesTexturesAndIsReported) {
  auto window = Headless();
  ASSERT_NE(window, nullptr);
  Renderer* r = window->GetRenderer();
  const uint32_t red = 0xFFFF0000;
  Texture* texture = r->CreateTexture(1, 1, &red, TextureFilter::Point);
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(r->TextureLost(texture));
  InputEvent event;
  // Taking the initial Activate off the queue leaves DeviceReset as the next event.
  ASSERT_TRUE(window->PollEvent(&event));  // Activate

  window->SimulateDeviceReset();
  EXPECT_TRUE(r->TextureLost(texture));
  EXPECT_FALSE(r->UpdateTexture(texture, &red));
  // A lost texture draws nothing.
  r->Clear(0xFF000000);
  SpriteDraw draw;
  draw.x = 5;
  draw.y = 5;
  r->DrawSprite(texture, draw);
  EXPECT_FALSE(r->Present());  // the game has not been told yet
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(r->ReadPixels(&pixels));
  // Pixels lie row by row, 1024 to a row, so x 5, y 5 is index 5125; it still holds the clear
  // colour.
  EXPECT_EQ(pixels[5 * 1024 + 5], 0xFF000000u);

  ASSERT_TRUE(window->PollEvent(&event));
  EXPECT_EQ(event.type, InputEventType::DeviceReset);
  // The game releases and recreates its textures; drawing works again.
  r->DestroyTexture(texture);
  texture = r->CreateTexture(1, 1, &red, TextureFilter::Point);
  ASSERT_NE(texture, nullptr);
  // Nothing has cleared the target since the black pixel was read, so red at that spot can only
  // come from this draw.
  r->DrawSprite(texture, draw);
  EXPECT_TRUE(r->Present());
  ASSERT_TRUE(r->ReadPixels(&pixels));
  EXPECT_EQ(pixels[5 * 1024 + 5], red);
  r->DestroyTexture(texture);
}

// SDL's dummy video driver stands in for a display (the test environment sets it).
TEST(DisplayWindow, OpensOnTheDummyDriverAndSwitchesModes) {
  WindowConfig config;
  config.title = "Larkspur test";
  config.fullScreen = false;
  std::string error;
  auto window = Window::Create(config, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_FALSE(window->IsHeadless());
  ASSERT_NE(window->GetRenderer(), nullptr);
  EXPECT_TRUE(window->SetFullScreen(true));
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_TRUE(window->SetFullScreen(false));
  window->SetTextInput(true);
  window->SetTextInput(false);
  window->ShowSystemCursor(false);
  window->ConfineMouse(true);
  window->ConfineMouse(false);
  Renderer* r = window->GetRenderer();
  r->Clear(0xFF000000);
  // The rectangle covers x below 512 and y below 384: the point 100, 100 lies inside, 1000, 700
  // outside.
  r->FillRect({0, 0, 512, 384}, 0xFF00FF00);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(r->ReadPixels(&pixels));
  EXPECT_EQ(pixels[100 * 1024 + 100], 0xFF00FF00u);
  EXPECT_EQ(pixels[700 * 1024 + 1000], 0xFF000000u);
  EXPECT_TRUE(r->Present());
  InputEvent event;
  // How many events a display window queues is not fixed here, so the queue is emptied first.
  while (window->PollEvent(&event)) {
  }
  window->SimulateDeviceReset();
  ASSERT_TRUE(window->PollEvent(&event));
  EXPECT_EQ(event.type, InputEventType::DeviceReset);
}

TEST(DisplayWindow, NoDisplayGivesAClearError) {
  // The change lasts for the rest of the process, so the dummy driver test must run earlier.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  WindowConfig config;
  std::string error;
  auto window = Window::Create(config, &error);
  EXPECT_EQ(window, nullptr);
  // rfind from position 0 matches only at the start, leaving the rest of the message free.
  EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
  // Headless needs no display at all.
  config.headless = true;
  EXPECT_NE(Window::Create(config, &error), nullptr) << error;
}

TEST(MessageBox, PrintsToStderrWithoutADisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ::testing::internal::CaptureStderr();
  ShowMessageBox("Caption", "Something failed");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: Something failed\n");
}
