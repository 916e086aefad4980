/*
 * Logs a message first, then also shows it in a blocking system box where there is a screen for
 * it.
 */
#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Window.h"

namespace eng {

void showMessageBox(const std::string& title, const std::string& text) {
  ENG_LOGE("MessageBox", "%s: %s", title.c_str(), text.c_str());
  Window* w = Window::getCurrent();
  const char* driver = SDL_GetCurrentVideoDriver();
  // No driver name means SDL video is not running; the two named drivers have no visible screen to
  // show a box on.
  bool headless =
      !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
  if (!w || headless) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                               w->getSdlWindow()) != 0)
    ENG_LOGW("MessageBox", "no message box: %s", SDL_GetError());
}

}  // namespace eng
