/*
 * Connects the command line and the level map to the level editor. The request taken from the
 * arguments is handed to offerEditor, which resets the shared editor session, registers the map
 * button and, when asked, registers an opening scene. Those two hooks run later, so they work on
 * the session as it stands by then.
 */
#include "EditorEntry.h"

#include <filesystem>

#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SceneFlow.h"
#include "game/data/DataManager.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/MapScene.h"
#include "game/ui/UIUtils.h"

namespace host {

namespace {

constexpr float kButtonScale = 0.8f;
// Below the map's leave button in the top right corner.
constexpr float kButtonRight = 160.f;
constexpr float kButtonDown = 260.f;

// Where levels are made when no file names a folder: beside the player's settings.
std::string defaultFolder() {
  return (std::filesystem::path(eng::SettingsStore::getInstance().getDirectory()) / "levels")
      .string();
}

// Looks for the map among the scene's direct children; a scene without a map or an interface menu
// is left as it is. The click handler checks the map's lock first, so a locked map plays no sound
// and opens nothing.
void addEditorButton(eng::Scene* scene) {
  game::MapScene* map = nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* m = dynamic_cast<game::MapScene*>(child)) map = m;
  }
  if (!map || !map->getInterfaceMenu()) return;
  eng::MenuItemSprite* item = game::UIUtils::createItem("play_up.png", [map](eng::Ref*) {
    if (map->getIsLock()) return;
    game::DataManager::getInstance().playEffect(game::kClickSound);
    editor::EditorScene::show();
  });
  eng::Label* label = eng::Label::createWithTTF("Level editor", game::kPopFont, 40);
  label->setAnchorPoint({0.5f, 0.5f});
  label->enableOutline({20, 30, 60, 255}, 3);
  label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
  item->addChild(label);
  item->setScale(kButtonScale);
  const eng::Vec2 o = eng::Director::getInstance().getVisibleOrigin();
  const eng::Size v = eng::Director::getInstance().getVisibleSize();
  item->setPosition(o.x + v.width - kButtonRight, o.y + v.height - kButtonDown);
  item->setName("editor");
  map->getInterfaceMenu()->addChild(item);
}

}  // namespace

// Erases what it takes, so { "--editor", "a", "--x" } leaves { "--x" }. When the option is
// repeated, the last file given wins.
EditorRequest takeEditorOption(std::vector<std::string>& args) {
  EditorRequest request;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--editor") continue;
    request.open = true;
    size_t taken = 1;
    if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      request.file = args[i + 1];
      taken = 2;
    }
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + taken));
    // The erase moved the next argument into slot i, so i steps back to read it. At i = 0 the
    // unsigned value wraps and ++i brings it back to 0.
    --i;
  }
  return request;
}

std::string editorUsage() {
  return "Level editor:\n"
         "  --editor [FILE]      start in the level editor, with FILE open when given\n"
         "  Ctrl+Z, Ctrl+Y       undo, redo (Ctrl+Shift+Z redoes too)\n"
         "  Ctrl+S, Ctrl+O       save the level, open another\n"
         "  Up/Down or wheel     scroll the board\n";
}

void offerEditor(const EditorRequest& request) {
  editor::EditorSession::get().reset(defaultFolder());
  game::setMapDecorator(addEditorButton);
  if (!request.open) return;
  // The lambda holds its own copy of the request because it runs after this call has returned.
  game::setOpeningScene([request] {
    editor::EditorSession& session = editor::EditorSession::get();
    if (!request.file.empty()) {
      // A bare file name has an empty parent path; making it absolute first gives the session a
      // real folder.
      const std::filesystem::path file = std::filesystem::absolute(request.file);
      session.reset(file.parent_path().string());
      if (std::filesystem::exists(file)) {
        session.open(file.string());
      } else {
        session.setStatus(file.filename().string() + " is new: Save writes it.");
      }
      // Set for a missing file too, so the session has a path for it.
      session.setPath(file.string());
    }
    return editor::EditorScene::createScene();
  });
}

}  // namespace host
