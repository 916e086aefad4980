#pragma once
// The pop-up that opens a level file: the level files of the editor's folder, a page of them
// at a time, in the game's pop-up frame. Choosing one opens it in the editor, or says on the
// editor's status line why it was refused.

#include <functional>
#include <string>
#include <vector>

#include "game/ui/BasePopLayer.h"

namespace eng {
class Menu;
}

namespace editor {

class OpenLevelLayer : public game::BasePopLayer {
 public:
  static constexpr int kPerPage = 8;

  // `opened` runs after a file was chosen (opened or refused).
  static OpenLevelLayer* create(std::function<void()> opened);
  bool init(std::function<void()> opened);

  // Opens the file of that name, as pressing it does.
  void choose(const std::string& name);
  void showPage(int page);
  // Escape closes it, as its close button does.
  bool onBackKey() override;
  const std::vector<std::string>& getFiles() const { return files_; }
  eng::Menu* getMenu() const { return menu_; }

 private:
  std::function<void()> opened_;
  std::vector<std::string> files_;
  int page_ = 0;
  eng::Menu* menu_ = nullptr;
  eng::Node* list_ = nullptr;
};

}  // namespace editor
