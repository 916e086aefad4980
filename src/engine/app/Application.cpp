#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/app/FrameClock.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/label/FontCache.h"
#include "engine/platform/Window.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
constexpr const char* kTag = "Application";
Application* instance = nullptr;
}  // namespace

Application::Application() {
  instance = this;
}

Application::~Application() {
  if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
  return instance;
}

void Application::enterBackground() {
  if (background_) return;
  background_ = true;
  if (Window* w = Window::getCurrent()) w->getInput().cancelAll();
  Director::getInstance().getEventDispatcher().cancelAllTouches();
  applicationDidEnterBackground();
}

void Application::enterForeground() {
  if (!background_) return;
  background_ = false;
  applicationWillEnterForeground();
}

void Application::pumpEvents(bool wait) {
  SDL_Event e;
  // In the background nothing is drawn: sleep until something happens.
  bool have = wait ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
  // Only where a batch of events leaves the window counts: SDL hides and shows a new
  // window while it sets up its renderer, and those steps must not pause the game.
  enum { Unchanged, Background, Foreground } visibility = Unchanged;
  while (have) {
    Window* w = Window::getCurrent();
    switch (e.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        visibility = Background;
        break;
      case SDL_APP_WILLENTERFOREGROUND:
        visibility = Foreground;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            visibility = Background;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            visibility = Foreground;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            break;
          default:
            break;
        }
        if (w) w->handleEvent(e);
        break;
      default:
        if (w) w->handleEvent(e);
        break;
    }
    have = SDL_PollEvent(&e) != 0;
  }
  if (visibility == Background) enterBackground();
  if (visibility == Foreground) enterForeground();
}

bool Application::start() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    ENG_LOGE(kTag, "cannot start SDL: %s", SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (!TTF_WasInit()) TTF_Init();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");

  quitRequested_ = false;
  background_ = false;
  framesRun_ = 0;
  if (!applicationDidFinishLaunching()) {
    ENG_LOGE(kTag, "start-up failed");
    shutdown();
    return false;
  }
  if (!Window::getCurrent()) {
    ENG_LOGE(kTag, "start-up opened no window");
    shutdown();
    return false;
  }
  return true;
}

bool Application::runDisplayFrame(double elapsed) {
  Director& d = Director::getInstance();
  pumpEvents(false);
  if (quitRequested_ || d.isEnding()) return false;
  if (!d.isAnimating() || background_) {
    displayClock_.reset();
    return true;
  }
  const double interval = d.getAnimationInterval();
  const int steps = displayClock_.advance(elapsed, interval);
  for (int i = 0; i < steps; ++i) {
    d.stepFrame(static_cast<float>(interval));
    ++framesRun_;
    if (quitRequested_ || d.isEnding()) return false;
    if (frameLimit_ && framesRun_ >= frameLimit_) break;
    if (d.takeTaskRanFlag()) {
      // A task stepped frames of its own (a replay): that time was not play time.
      displayClock_.reset();
      break;
    }
  }
  if (steps > 0) {
    d.drawFrame();
    present();
  }
  return !(frameLimit_ && framesRun_ >= frameLimit_);
}

void Application::finish() {
  shutdown();
}

int Application::run() {
#ifdef __GLIBC__
  // Decoded pictures have pages of their own (MappedBytes). One heap for every thread, and
  // a fixed threshold above which any other buffer gets a mapping of its own, hand memory
  // back when it goes; glibc's moving threshold and per-thread heaps would keep it. The
  // threshold stays above the scaled copies the software renderer makes every frame, and
  // the heap keeps that much free at its top for them: trimmed at every free, it would map
  // the same pages again each frame.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 6 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
  if (!start()) return 1;

  Director& d = Director::getInstance();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  FrameClock clock;
  Uint64 last = 0;  // 0: the next pass steps one whole frame
  unsigned long frames = 0;
  while (!quitRequested_ && !d.isEnding()) {
    bool running = d.isAnimating() && !background_;
    pumpEvents(!running);
    if (quitRequested_ || d.isEnding()) break;
    if (!(d.isAnimating() && !background_)) {
      last = 0;
      clock.reset();
      continue;
    }
    const double interval = d.getAnimationInterval();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = last ? (now - last) / freq : interval;
    last = now;
    // The game always steps whole frames of one interval, so its course depends on its
    // inputs alone; the wall clock only says how many frames are due.
    const int steps = fixedTimeStep_ ? 1 : clock.advance(elapsed, interval);
    bool limitReached = false;
    for (int i = 0; i < steps && !limitReached; ++i) {
      d.stepFrame(static_cast<float>(interval));
      if (d.takeTaskRanFlag()) {
        // A task stood for the frame and stepped frames of its own (a replay): that wall
        // time was not play time.
        last = SDL_GetPerformanceCounter();
        clock.reset();
        break;
      }
      limitReached = frameLimit_ && ++frames >= frameLimit_;
    }
    d.drawFrame();
    present();
    if (limitReached) break;
    if (fixedTimeStep_) continue;
    // Vsync paces a display running at the interval; on a faster display or without
    // vsync, sleep until the next frame is due.
    const double wait = clock.untilNextStep(interval) - (SDL_GetPerformanceCounter() - now) / freq;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  shutdown();
  return 0;
}

void Application::present() {
  if (Window* w = Window::getCurrent()) w->present();
  if (afterPresent_) afterPresent_();
}

void Application::shutdown() {
  applicationWillTerminate();
  Director::getInstance().reset();
  Window::close();
  FontCache::getInstance().clear();  // fonts close before the font library
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace eng
