/*
 * Checks the path from the window to the game: how the frame is placed in a window, how SDL events
 * become touches, keys and wheel turns, and how an application runs through its lifecycle. The
 * input tests build raw SDL events, hand them straight to the bridge and read what listeners on
 * the director's dispatcher recorded, so no window is needed. The application test instead queues
 * window events for a real run loop to pick up. The director is shared by these tests, so its
 * state is set up again before input or the application is tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/InputBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Window.h"

namespace {

TEST(WindowLayoutTest, FrameKeepsTheStartAspectInsideAnyWindow) {
  // The bars share the spare length equally: a 1000 wide window leaves 1000 − 540 = 460, so the
  // frame starts at x 230.
  struct Case {
    int w, h;
    SDL_Rect want;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},     // the start shape: no bars
      {1000, 960, {230, 0, 540, 960}},  // wider: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // taller: bars above and below
      {270, 480, {0, 0, 270, 480}},     // smaller, same shape
  };
  for (const Case& c : cases) {
    SDL_Rect r = eng::letterboxRect(c.w, c.h, 540.0 / 960.0);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
  // The height is nine tenths of the 1080 rows, 972. The width follows from it in whole numbers:
  // 972 × 9 / 16 is 546.75, cut to 546.
  SDL_Point d = eng::defaultWindowSize(1920, 1080);
  EXPECT_EQ(d.y, 972);
  EXPECT_EQ(d.x, 972 * 9 / 16);
}

// One touch callback as it arrived: 'b' began, 'm' moved, 'e' ended, 'c' cancelled. The place is
// in design units, with y growing upwards.
struct Recorded {
  char phase;
  int id;
  eng::Vec2 at;
};

class InputBridgeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& view = eng::Director::getInstance().getView();
    view.setFrameSize(540, 960);
    view.setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::NoBorder);
    // A 1080 × 960 window (coordinates) drawn at double density: the frame sits in the
    // middle 1080 × 1920 pixels of a 2160 × 1920 drawable.
    eng::FrameMapping m;
    // Window events come in coordinates, the frame is in output pixels. Here one coordinate is two
    // pixels, so window x 270 is pixel 540, the frame's left edge.
    m.window = {1080, 960};
    m.output = {2160, 1920};
    m.frame = {540, 0, 1080, 1920};
    // This replaces the 540 × 960 set above. The frame now has as many pixels as the design has
    // units, so one pixel inside it is one design unit.
    view.setFrameSize(1080, 1920);
    bridge.setMapping(m);
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](eng::Touch* t) {
      log.push_back({'b', t->getId(), t->getLocation()});
      return true;
    };
    l->onTouchMoved = [this](eng::Touch* t) { log.push_back({'m', t->getId(), t->getLocation()}); };
    l->onTouchEnded = [this](eng::Touch* t) { log.push_back({'e', t->getId(), t->getLocation()}); };
    l->onTouchCancelled = [this](eng::Touch* t) {
      log.push_back({'c', t->getId(), t->getLocation()});
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(l, 1);
    auto* k = eng::EventListenerKeyboard::create();
    k->onKeyPressed = [this](eng::KeyCode key) {
      keys.push_back(key);
      // Read inside the callback, because the dispatcher holds the modifiers only while the key is
      // being sent. Each entry pairs with the key at the same index.
      modifiers.push_back(eng::Director::getInstance().getEventDispatcher().getKeyModifiers());
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(k, 1);
    auto* w = eng::EventListenerMouse::create();
    w->onScroll = [this](float dy) { wheel.push_back(dy); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(w, 1);
  }
  // Sends one mouse event in window coordinates. Motion and button events lie differently in the
  // SDL union, so each type fills its own member. The bridge must report the event as handled even
  // when no touch comes of it, as for a right click.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = x, e.motion.y = y;
    } else {
      e.button.which = which, e.button.button = button, e.button.x = x, e.button.y = y;
    }
    EXPECT_TRUE(bridge.handleEvent(e));
  }
  // Finger positions are fractions of the window from 0 to 1, unlike the mouse's coordinates: x
  // 0.25 of 1080 is window x 270.
  void finger(Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = f, e.tfinger.x = x, e.tfinger.y = y;
    bridge.handleEvent(e);
  }
  void key(SDL_Keycode k, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    bridge.handleEvent(e);
  }

  void turnWheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.preciseX = x, e.wheel.preciseY = y;
    // SDL also gives whole notches. A turn of −0.25 becomes 0 here, so a bridge reading only these
    // fields would lose it.
    e.wheel.x = static_cast<Sint32>(x), e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    EXPECT_TRUE(bridge.handleEvent(e));
  }

  eng::InputBridge bridge;
  std::vector<Recorded> log;
  std::vector<eng::KeyCode> keys;
  std::vector<eng::KeyModifiers> modifiers;
  std::vector<float> wheel;
};

TEST_F(InputBridgeTest, MouseIsTouchZeroInDesignUnits) {
  // Window point (270, 0) is drawable pixel (540, 0): the frame's top-left corner, design
  // (0, 1920). Window (810, 960) is the frame's bottom-right corner, design (1080, 0).
  mouse(SDL_MOUSEBUTTONDOWN, 270, 0);
  // Window (540, 480) is pixel (1080, 960). Less the frame's left edge of 540 that is (540, 960)
  // in the frame, and y turned upwards is 1920 − 960 = 960.
  mouse(SDL_MOUSEMOTION, 540, 480);
  mouse(SDL_MOUSEBUTTONUP, 810, 960);
  mouse(SDL_MOUSEMOTION, 300, 300);  // not pressed: nothing
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].phase, 'b');
  EXPECT_EQ(log[0].id, 0);
  EXPECT_NEAR(log[0].at.x, 0, 1e-3);
  EXPECT_NEAR(log[0].at.y, 1920, 1e-3);
  EXPECT_NEAR(log[1].at.x, 540, 1e-3);
  EXPECT_NEAR(log[1].at.y, 960, 1e-3);
  EXPECT_EQ(log[2].phase, 'e');
  EXPECT_NEAR(log[2].at.x, 1080, 1e-3);
  EXPECT_NEAR(log[2].at.y, 0, 1e-3);

  // Other buttons and the mouse events a touch screen makes up are not touches.
  mouse(SDL_MOUSEBUTTONDOWN, 500, 500, 0, SDL_BUTTON_RIGHT);
  // SDL marks mouse events it makes from touches with this id. Counting them would give one finger
  // two touches.
  mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(InputBridgeTest, FingersGetTheirOwnTouchesAndCancelTogether) {
  // SDL's finger ids are arbitrary, and the bridge must hand out the lowest free touch ids
  // instead: 77 becomes 0 and 99 becomes 1.
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 99, 0.25f, 1.0f);
  finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].id, 0);
  EXPECT_EQ(log[1].id, 1);
  EXPECT_NEAR(log[1].at.x, 0, 1e-3);  // window x 270: the frame's left edge
  EXPECT_NEAR(log[1].at.y, 0, 1e-3);
  EXPECT_EQ(log[2].id, 0);
  EXPECT_NEAR(log[2].at.y, 1440, 1e-3);
  finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  mouse(SDL_MOUSEBUTTONDOWN, 540, 480);  // 0 is free again; the finger keeps 1
  // Both the mouse's touch and the remaining finger are still down, so two cancels must follow.
  bridge.cancelAll();
  std::string phases;
  // In order: two fingers down, one moved, the same one lifted, the mouse down, then both
  // cancelled.
  for (auto& r : log) phases += r.phase;
  EXPECT_EQ(phases, "bbmebcc");
}

TEST_F(InputBridgeTest, EscapeAndAndroidBackAreTheBackKey) {
  key(SDLK_ESCAPE);
  key(SDLK_AC_BACK);
  // A held key repeats its key-down event. Passing this on would add a third Back to the list
  // below.
  key(SDLK_ESCAPE, 1);  // auto-repeat
  key(SDLK_b);          // no key the game uses
  key(SDLK_RETURN);
  key(SDLK_TAB);
  key(SDLK_a);
  key(SDLK_d);
  EXPECT_EQ(keys,
            (std::vector<eng::KeyCode>{eng::KeyCode::Back, eng::KeyCode::Back, eng::KeyCode::Enter,
                                       eng::KeyCode::Tab, eng::KeyCode::A, eng::KeyCode::D}));
}

TEST_F(InputBridgeTest, ShortcutLettersCarryTheModifierKeysHeldWithThem) {
  key(SDLK_z, 0, KMOD_LCTRL);
  key(SDLK_z, 0, KMOD_RCTRL | KMOD_LSHIFT);
  key(SDLK_y, 0, KMOD_CTRL | KMOD_NUM);  // Num Lock on changes nothing
  key(SDLK_s, 0, KMOD_CAPS);
  key(SDLK_o);
  EXPECT_EQ(keys, (std::vector<eng::KeyCode>{eng::KeyCode::Z, eng::KeyCode::Z, eng::KeyCode::Y,
                                             eng::KeyCode::S, eng::KeyCode::O}));
  using M = eng::KeyModifiers;
  // The first flag is Shift and the second Ctrl, from either side of the keyboard. Num Lock and
  // Caps Lock set neither.
  EXPECT_EQ(modifiers, (std::vector<M>{M{false, true}, M{true, true}, M{false, true}, M{}, M{}}));
  EXPECT_EQ(eng::Director::getInstance().getEventDispatcher().getKeyModifiers(), M{})
      << "held only while its key is sent";
}

TEST_F(InputBridgeTest, WheelTurnsAreNotchesAwayFromThePlayer) {
  turnWheel(0, 1);                          // one notch away
  turnWheel(0, -0.25f);                     // a quarter notch of a smooth wheel, toward
  turnWheel(0, 2, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling reports it reversed
  turnWheel(3, 0);                          // sideways only: nothing
  turnWheel(0, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);  // made up by a touch screen
  EXPECT_EQ(wheel, (std::vector<float>{1, -0.25f, -2}));
  EXPECT_TRUE(log.empty());  // no touch comes of it
}

// An app that opens its window, then is minimised and restored by the window system.
class RecordingApp : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    // The window must exist before its size, its SDL id and the view's frame size can be read.
    // Without one the launch fails and the run ends.
    eng::Window* w = eng::Window::open("Test Window");
    if (!w) return false;
    title = w->getTitle();
    SDL_GetWindowSize(w->getSdlWindow(), &width, &height);
    frame = eng::Director::getInstance().getView().getFrameSize();
    eng::Director::getInstance().runWithScene(eng::Scene::create());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w->getSdlWindow());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // Only queued here: SDL copies the event, so the local may go, and the run loop finds it after
    // launch has returned.
    SDL_PushEvent(&e);
    return true;
  }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    // Frames stop while the app is away, and the restore event queued below is what brings it
    // back. Without that event the loop would have nothing to end the pause.
    eng::Director::getInstance().stopAnimation();
    framesInBackground = eng::Director::getInstance().getTotalFrames();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(eng::Window::getCurrent()->getSdlWindow());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    framesBackInFront = eng::Director::getInstance().getTotalFrames();
    eng::Director::getInstance().startAnimation();
  }
  void applicationWillTerminate() override {
    calls.push_back("terminate");
    framesAtExit = eng::Director::getInstance().getTotalFrames();
  }
  std::vector<std::string> calls;
  std::string title;
  int width = 0, height = 0;
  eng::Size frame;
  // The two counts start at 99 so that the expected 0 can only come from the callbacks having run.
  unsigned long framesAtExit = 0, framesInBackground = 99, framesBackInFront = 99;
};

TEST(ApplicationTest, RunsFramesAndFollowsTheWindowLifecycle) {
  eng::Director::getInstance().reset();
  RecordingApp app;
  // Ends the loop by itself after four frames, as nothing in the app asks to quit.
  app.setFrameLimit(4);
  ASSERT_EQ(app.run(), 0);
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"launch", "background", "foreground", "terminate"}));
  EXPECT_EQ(app.title, "Test Window");
  // Whole sizes seldom give the exact ratio: 546 by 972 is 0.5617 against 0.5625, hence the
  // tolerance.
  EXPECT_NEAR(static_cast<double>(app.width) / app.height, 9.0 / 16.0, 0.01);
  EXPECT_EQ(app.frame, eng::Size(static_cast<float>(app.width), static_cast<float>(app.height)));
  EXPECT_EQ(app.framesAtExit, 4u);
  EXPECT_EQ(app.framesInBackground, 0u);  // minimised before the first frame
  EXPECT_EQ(app.framesBackInFront, 0u);   // and no frame ran while it was away
  // By the time the run returns, the window and its renderer must both be gone, so a later test
  // starts without them.
  EXPECT_EQ(eng::Window::getCurrent(), nullptr);
  EXPECT_EQ(eng::Director::getInstance().getRenderer(), nullptr);
}

TEST(MessageBoxTest, HeadlessMessageGoesToTheLog) {
  std::vector<std::string> lines;
  eng::Log::setSink([&](eng::LogLevel, const std::string& tag, const std::string& msg) {
    lines.push_back(tag + "|" + msg);
  });
  eng::showMessageBox("Level 12", "bad cell 1234");
  // The sink refers to the local list, so it is taken off before the assertions, one of which can
  // leave the test early.
  eng::Log::setSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "MessageBox|Level 12: bad cell 1234");
}

}  // namespace
