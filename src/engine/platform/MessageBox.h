#pragma once
// A modal message for the player: a title and a text.

#include <string>

namespace eng {

// Shows a message with `title` and `text`: a system message box over the game window on
// the desktop (it waits until the player closes it), a log line when there is no window
// or the run is headless.
void showMessageBox(const std::string& title, const std::string& text);

}  // namespace eng
