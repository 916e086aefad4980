#pragma once
// The level editor: the board of the level being made with the palette under it, the
// level's keys, what the board rules find, and the buttons that open, save, undo, mirror,
// play the level in the real play scene and ask the bot how hard it is. Built from the
// editor's session every time it shows.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorLayout.h"
#include "editor/LevelDraft.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "game/ui/BaseScene.h"

namespace eng {
class Label;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace eng

namespace editor {

class BoardView;
class OpenLevelLayer;

class EditorScene : public game::BaseScene {
 public:
  static constexpr const char* kSceneName = "Editor";

  // A new engine scene holding the editor.
  static eng::Scene* createScene();
  static EditorScene* create();
  // Makes a new editor the running scene.
  static void show();
  bool init() override;
  void update(float dt) override;

  bool onTouchBegan(eng::Touch* touch) override;
  void onTouchMoved(eng::Touch* touch) override;
  void onTouchEnd(eng::Touch* touch) override;
  void onKey(eng::KeyCode key);
  // The desktop shortcuts: Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, Ctrl+S save, Ctrl+O
  // open; true when `key` with `modifiers` was one.
  bool onShortcut(eng::KeyCode key, const eng::KeyModifiers& modifiers);
  void onMouseScroll(float dy);

  // --- what the buttons do --------------------------------------------------------------
  void onNew();
  void onOpen();
  void onSave();
  void onUndo();
  void onRedo();
  void onFill();
  void onMirror();
  void onPlay();
  void onEstimate();
  void onUseEstimate();
  void onLeave();

  // --- pieces that tests and tools look at ----------------------------------------------
  BoardView* getBoardView() const { return board_; }
  const EditorLayout& getLayout() const { return layout_; }
  // The button of a name ("Save", "Undo", ...) or of a palette entry ("palette 3"); null
  // when there is none.
  eng::MenuItemSprite* getButton(const std::string& name) const;
  eng::Label* getStatusLabel() const { return status_; }
  std::vector<std::string> findingLines() const;
  std::string estimateText() const;

 private:
  struct Named {
    std::string name;
    eng::MenuItemSprite* item;
  };
  eng::MenuItemSprite* addButton(const std::string& name, const std::string& text,
                                 const eng::Rect& cell, std::function<void()> onPress,
                                 const char* frame = "play_up.png");
  void buildButtons();
  void buildKeys();
  void buildPalette();
  void buildFindings();
  void refresh();
  void refreshKeys();
  void showStatus(const std::string& line);
  void refreshEstimate();
  void paintAt(const eng::Vec2& point);
  void stepKey(int key, int delta);
  void scrollBy(float rows);
  // The open-a-file pop-up, when it is up.
  OpenLevelLayer* openLayer() const;

  EditorLayout layout_;
  BoardView* board_ = nullptr;
  eng::Menu* menu_ = nullptr;
  std::vector<Named> buttons_;
  eng::Label* title_ = nullptr;
  eng::Label* status_ = nullptr;
  std::vector<eng::Label*> keyValues_;
  float valueWidth_ = 0;  // room for a key's value between its buttons
  eng::Label* clusterCaption_ = nullptr;
  std::array<int32_t, 2> shownBubbles_ = {0, 0};
  eng::Sprite* paletteRing_ = nullptr;
  std::vector<eng::Label*> findingLabels_;
  eng::Node* estimatePanel_ = nullptr;
  eng::Node* estimateProgress_ = nullptr;
  eng::Label* estimateDoing_ = nullptr;
  float estimateDoingWidth_ = 0;
  eng::Label* estimateLabel_ = nullptr;
  eng::ProgressTimer* estimateBar_ = nullptr;
  eng::MenuItemSprite* useItem_ = nullptr;
  unsigned shownRevision_ = ~0u;
  bool painting_ = false;
  bool scrolling_ = false;
  bool confirmDrop_ = false;  // Escape or New once more leaves unsaved changes behind
  std::optional<Spot> lastPainted_;
};

}  // namespace editor
