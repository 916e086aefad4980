#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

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

int Application::run() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    ENG_LOGE(kTag, "cannot start SDL: %s", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (!TTF_WasInit()) TTF_Init();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");

  quitRequested_ = false;
  background_ = false;
  if (!applicationDidFinishLaunching()) {
    ENG_LOGE(kTag, "start-up failed");
    shutdown();
    return 1;
  }
  if (!Window::getCurrent()) {
    ENG_LOGE(kTag, "start-up opened no window");
    shutdown();
    return 1;
  }

  Director& d = Director::getInstance();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = 0;  // 0: the next frame gets one interval as its time step
  unsigned long frames = 0;
  while (!quitRequested_ && !d.isEnding()) {
    bool running = d.isAnimating() && !background_;
    pumpEvents(!running);
    if (quitRequested_ || d.isEnding()) break;
    if (!(d.isAnimating() && !background_)) {
      last = 0;
      continue;
    }
    double interval = d.getAnimationInterval();
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = last && !fixedTimeStep_ ? (now - last) / freq : interval;
    last = now;
    d.mainLoop(static_cast<float>(dt));
    if (Window* w = Window::getCurrent()) w->present();
    if (frameLimit_ && ++frames >= frameLimit_) break;
    if (fixedTimeStep_) continue;
    // Vsync paces a display running at the interval; on a faster display or without
    // vsync, sleep off what is left of the interval.
    double spent = (SDL_GetPerformanceCounter() - now) / freq;
    if (spent + 0.001 < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
  }
  shutdown();
  return 0;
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
