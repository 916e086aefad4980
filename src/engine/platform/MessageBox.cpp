#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace eng {

// For now the message goes to the log only; a window-system box comes later.
void showMessageBox(const std::string& title, const std::string& text) {
  ENG_LOGE("MessageBox", "%s: %s", title.c_str(), text.c_str());
}

}  // namespace eng
