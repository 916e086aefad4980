#pragma once
// Screenshots of the running scene, windowed or headless.

#include <string>

namespace eng {

// Draws the running scene as it stands and writes it to `path` as a PNG of the view's
// frame size: through the director's renderer when it has an SDL one, otherwise through
// a software canvas made for the shot. False (and a log line) on failure.
bool saveScreenshot(const std::string& path);

}  // namespace eng
