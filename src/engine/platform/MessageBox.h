#pragma once
// A modal message for the player: a title and a text.

#include <string>

namespace eng {

// Shows a message with `title` and `text`. Returns at once; nothing waits for the player.
void showMessageBox(const std::string& title, const std::string& text);

}  // namespace eng
