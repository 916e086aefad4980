#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
constexpr const char* kTag = "Window";
std::unique_ptr<Window> current;
}  // namespace

// Tries the full width first and falls back to the full height if that is too tall. For 1920 x
// 1080 and 9:16 the width would need a height of 3413, so the result is 608 x 1080 at x = 656.
SDL_Rect letterboxRect(int outW, int outH, double aspect) {
  // Handled apart to avoid dividing by a zero aspect; the whole area is returned, with negative
  // sizes raised to 0.
  if (outW <= 0 || outH <= 0 || aspect <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
  int w = outW, h = static_cast<int>(std::lround(outW / aspect));
  if (h > outH) {
    h = outH;
    w = static_cast<int>(std::lround(outH * aspect));
  }
  w = std::clamp(w, 1, outW);
  h = std::clamp(h, 1, outH);
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

// A 9:16 window at nine tenths of the screen height: 1080 gives 546 x 972. On a narrow screen the
// width decides instead.
SDL_Point defaultWindowSize(int screenW, int screenH) {
  int h = static_cast<int>(screenH * 0.9);
  int w = h * 9 / 16;
  if (w > screenW * 0.9) {
    w = static_cast<int>(screenW * 0.9);
    h = w * 16 / 9;
  }
  return {std::max(w, 90), std::max(h, 160)};
}

Window* Window::open(const std::string& title, const WindowOptions& options) {
  if (current) return current.get();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ENG_LOGE(kTag, "cannot start SDL video: %s", SDL_GetError());
    return nullptr;
  }
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    SDL_Point s = defaultWindowSize(usable.w, usable.h);
    w = s.x;
    h = s.y;
  }
  // 8 bits per colour channel and alpha, 24-bit depth, 8-bit stencil (for a GL renderer).
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
  // A page's canvas without alpha, depth or stencil: the browser then composites it as an
  // opaque picture instead of blending it over the page every frame (the 2D drawing uses
  // none of them).
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* win =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win) {
    ENG_LOGE(kTag, "cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> wnd(new Window());
  wnd->window_ = win;
  wnd->renderer_ = SdlRenderer::createForWindow(win, options.vsync);
  if (!wnd->renderer_) return nullptr;  // the destructor closes the window
  // A window drawn in software keeps its picture between frames: only what changed is drawn.
  wnd->renderer_->setRetainedDrawing(true);
  const double windowAspect = static_cast<double>(w) / h;
  wnd->aspect_ = options.pictureAspect ? options.pictureAspect(windowAspect) : windowAspect;
  if (!(wnd->aspect_ > 0)) wnd->aspect_ = windowAspect;
  wnd->renderer_->setSurroundColor(options.surroundColor);
  wnd->updateLayout();
  Director::getInstance().setRenderer(wnd->renderer_.get());
  current = std::move(wnd);
  return current.get();
}

Window* Window::getCurrent() {
  return current.get();
}

// Pointers got earlier from open or getCurrent dangle after this; open can then make a new window.
void Window::close() {
  current.reset();
}

Window::~Window() {
  renderer_.reset();  // detaches itself from the director
  if (window_) SDL_DestroyWindow(window_);
}

std::string Window::getTitle() const {
  return SDL_GetWindowTitle(window_);
}

void Window::updateLayout() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_->getSdlRenderer(), &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  // With no drawable area, the previous layout stays in force.
  if (ow <= 0 || oh <= 0) return;
  frameRect_ = letterboxRect(ow, oh, aspect_);
  renderer_->setFrameRect(frameRect_);
  View& view = Director::getInstance().getView();
  Size frame(static_cast<float>(frameRect_.w), static_cast<float>(frameRect_.h));
  if (!(view.getFrameSize() == frame)) view.setFrameSize(frame.width, frame.height);
  FrameMapping m;
  // At least 1, because windowToFrame divides by the window size.
  m.window = {static_cast<float>(std::max(ww, 1)), static_cast<float>(std::max(wh, 1))};
  m.output = {static_cast<float>(ow), static_cast<float>(oh)};
  m.frame = {static_cast<float>(frameRect_.x), static_cast<float>(frameRect_.y), frame.width,
             frame.height};
  input_.setMapping(m);
}

bool Window::isFullscreen() const {
  // The desktop flag contains the plain full-screen bit, so either mode counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  updateLayout();
}

bool Window::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
    // Shown again, moved or resized, the window may have a new surface: drawn whole next.
    renderer_->forgetLastFrame();
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        e.window.event == SDL_WINDOWEVENT_RESIZED) {
      updateLayout();
      return true;
    }
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.cancelAll();
    return false;
  }
  if (e.type == SDL_RENDER_DEVICE_RESET) {
    // The renderer lost its textures (a new display, a device reset): each is made again,
    // from its file where it has one, when next drawn.
    Texture::releaseAllFor(renderer_->getSdlRenderer());
    renderer_->forgetLastFrame();
    return true;
  }
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
  return input_.handleEvent(e);
}

void Window::present() {
  SDL_RenderPresent(renderer_->getSdlRenderer());
}

}  // namespace eng
