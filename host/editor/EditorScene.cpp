/*
 * Draws the level editor and turns touches, buttons and keys into edits of the level. The draft,
 * brush, status, scroll and estimate live in the EditorSession; the scene holds only nodes and the
 * state of the current touch. A change goes through the session's edit, and refresh then redraws
 * the board, title, keys, findings and buttons from the session and notes the revision it has
 * shown. update compares that revision on each frame, so a change made elsewhere shows as well.
 * The builders must run before the first refresh, which writes into the labels and buttons they
 * make.
 */
#include "editor/EditorScene.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "editor/BallLooks.h"
#include "editor/BoardView.h"
#include "editor/EditorLooks.h"
#include "editor/EditorSession.h"
#include "editor/Estimate.h"
#include "editor/EstimateText.h"
#include "editor/OpenLevelLayer.h"
#include "editor/Palette.h"
#include "editor/PlayTest.h"
#include "editor/SimProcess.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "game/balls/LookParts.h"
#include "game/data/DataManager.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/SceneFactory.h"
#include "game/ui/UIUtils.h"

namespace editor {

using game::GameType;

namespace {

const eng::Color4B kBackdrop(34, 52, 88, 255);
const eng::Color4B kPanel(16, 36, 84, 255);
const eng::Color4B kGroup(34, 64, 128, 255);
const eng::Color4B kWhite = kEditorText;
const eng::Color4B kFaultText(255, 110, 100, 255);
const eng::Color4B kStyleText(255, 200, 90, 255);
const eng::Color4B kGoodText(140, 240, 120, 255);
const eng::Color3B kOnTint(150, 255, 150);
// Also divides the findings' strip into line heights; when more rules are broken than fit, the
// last line sums up the rest.
constexpr int kMaxFindingLines = 4;
// The round button of the keys' − and +.
constexpr const char* kStepperFrame = "free_booster_progress.png";
// Rows the board moves for one unit of the wheel.
constexpr float kWheelRows = 1.5f;
// The strip at the board's right edge scrolls it when dragged.
constexpr float kScrollStrip = 70.f;

const char* modeName(GameType mode) {
  switch (mode) {
    case GameType::TopStars:
      return "Top stars";
    case GameType::Animals:
      return "Animals";
    case GameType::Rescue:
      return "Rescue";
    case GameType::Witches:
      return "Witches";
    case GameType::Machines:
      return "Machines";
  }
  return "?";
}

eng::Label* text(const std::string& s, float size, const eng::Color4B& colour = kWhite) {
  return editorText(s, size, colour);
}

eng::Node* panel(const eng::Rect& r) {
  return editorPanel(r, kPanel);
}

// The game's background behind the board as the play scene shows it over the whole screen,
// cut to the board's frame: around it the panels sit on a plain backdrop, as a full screen of
// the picture blended under them would cost a third of a software-drawn frame.
eng::Node* boardBackground(const eng::Rect& frame, const eng::Vec2& o, const eng::Size& v) {
  // Without the picture init leaves the plain backdrop showing behind the board.
  eng::Sprite* bg = eng::Sprite::create("game_bg_0.jpg");
  if (!bg) return nullptr;
  const eng::Size size = bg->getContentSize();
  // The larger ratio is taken, so the picture covers the screen both ways and may overhang it one
  // way.
  const float scale =
      std::max(v.width / std::max(1.f, size.width), v.height / std::max(1.f, size.height));
  // The picture's corner, as it would sit centred on the screen.
  const eng::Vec2 corner(o.x + v.width / 2 - size.width * scale / 2,
                         o.y + v.height / 2 + size.height * scale / 2);
  // The cut is measured in the picture's own units from its top left corner downwards, while the
  // screen's y grows upwards. With scale 2, the corner at (0, 2000) and a frame whose left is 100
  // and top 1800, the cut starts at (50, 100).
  bg->setTextureRect({{(frame.getMinX() - corner.x) / scale, (corner.y - frame.getMaxY()) / scale},
                      {frame.size.width / scale, frame.size.height / scale}});
  bg->setScale(scale);
  bg->setAnchorPoint({0, 0});
  bg->setPosition(frame.origin);
  return bg;
}

// A star threshold moves by a step that grows with it, so tens of thousands are a few dozen
// taps away: 100 under 5,000, 500 under 20,000, 1,000 above.
int32_t scoreStep(int32_t from) {
  return from < 5000 ? 100 : from < 20000 ? 500 : 1000;
}

// Cells are counted from the top left, row by row: of 5 columns and 2 rows, index 7 is column 2 of
// the lower row. The row is taken off the area's top because y grows upwards.
eng::Rect cellOf(const eng::Rect& area, int columns, int rows, int index) {
  const float w = area.size.width / static_cast<float>(columns);
  const float h = area.size.height / static_cast<float>(rows);
  const int col = index % columns;
  const int row = index / columns;
  return {{area.origin.x + w * static_cast<float>(col),
           area.getMaxY() - h * static_cast<float>(row + 1)},
          {w, h}};
}

EditorSession& session() {
  return EditorSession::get();
}

}  // namespace

eng::Scene* EditorScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->setName(kSceneName);
  if (EditorScene* editor = EditorScene::create()) scene->addChild(editor);
  return scene;
}

EditorScene* EditorScene::create() {
  return eng::createAutoreleased<EditorScene>();
}

void EditorScene::show() {
  eng::Director::getInstance().replaceScene(createScene());
}

bool EditorScene::init() {
  if (!BaseScene::init()) return false;
  eng::Director& director = eng::Director::getInstance();
  const eng::Vec2 o = director.getVisibleOrigin();
  const eng::Size v = director.getVisibleSize();
  // Comes before any node is made, since every part is placed and sized from it.
  layout_ = layoutFor(o, v);

  eng::LayerColor* backdrop = eng::LayerColor::create(kBackdrop, v.width, v.height);
  backdrop->setPosition(o);
  addChild(backdrop, 0);
  if (eng::Node* bg = boardBackground(layout_.board, o, v)) addChild(bg, 0);
  board_ = BoardView::create(layout_.board, layout_.boardScale);
  addChild(board_, 1);
  // Panels over the board's edges, so a scrolled board shows only inside its frame.
  for (const eng::Rect& r :
       {layout_.title, layout_.status, layout_.keys, layout_.findings, layout_.palette})
    addChild(panel(r), 2);

  title_ = text("", 52 * layout_.ui);
  title_->setPosition(layout_.title.getMidX(), layout_.title.getMidY());
  addChild(title_, 3);
  status_ = text("", 34 * layout_.ui);
  status_->setDimensions(layout_.status.size.width - 20, 0);
  status_->setAlignment(eng::TextHAlignment::Center);
  status_->setPosition(layout_.status.getMidX(), layout_.status.getMidY());
  addChild(status_, 3);

  menu_ = eng::Menu::create();
  menu_->setPosition(0, 0);
  addChild(menu_, 4);
  buildButtons();
  buildKeys();
  buildPalette();
  buildFindings();

  auto& events = director.getEventDispatcher();
  auto* keys = eng::EventListenerKeyboard::create();
  // Ctrl shortcuts act when a key goes down, with the modifiers held at that moment; the plain
  // keys act in onKey when it comes up.
  keys->onKeyPressed = [this](eng::KeyCode key) {
    onShortcut(key, eng::Director::getInstance().getEventDispatcher().getKeyModifiers());
  };
  keys->onKeyReleased = [this](eng::KeyCode key) { onKey(key); };
  events.addEventListenerWithSceneGraphPriority(keys, this);
  auto* wheel = eng::EventListenerMouse::create();
  wheel->onScroll = [this](float dy) { onMouseScroll(dy); };
  events.addEventListenerWithSceneGraphPriority(wheel, this);

  EditorSession& s = session();
  // A scroll of 0 is taken as not yet set, so a cluster board opens with its root in the middle.
  // The root's row has its middle at kRootRow + 0.5; with 12 rows in view the scroll becomes
  // kRootRow - 5.5.
  if (s.draft().usesClusters() && s.scroll() == 0) {
    s.setScroll(static_cast<float>(kRootRow) + 0.5f - board_->rowsInView() / 2);
  }
  refresh();
  board_->setScroll(s.scroll());
  scheduleUpdate();
  return true;
}

// Makes a button that fits `cell`, plays the click before `onPress`, and keeps it under `name` for
// getButton. The label decides its face: one of the four signs is drawn, an empty label leaves the
// frame bare for a look added later, and other text becomes a caption. Names have to differ, as
// getButton returns the first match.
eng::MenuItemSprite* EditorScene::addButton(const std::string& name, const std::string& label,
                                            const eng::Rect& cell, std::function<void()> onPress,
                                            const char* frame) {
  eng::MenuItemSprite* item = game::UIUtils::createItem(frame, [onPress](eng::Ref*) {
    game::DataManager::getInstance().playEffect(game::kClickSound);
    onPress();
  });
  const eng::Size size = item->getContentSize();
  // The smaller ratio keeps the frame's proportions and leaves 4 units free on each side of the
  // tighter direction.
  const float scale =
      std::min((cell.size.width - 8) / size.width, (cell.size.height - 8) / size.height);
  item->setScale(scale);
  item->setPosition(cell.getMidX(), cell.getMidY());
  if (label.size() == 1 && std::string("-+<>").find(label[0]) != std::string::npos) {
    // A sign is drawn, filling most of its round button.
    eng::Node* sign = signLook(label[0], size.width * 0.8f);
    sign->setPosition(size.width / 2, size.height / 2);
    item->addChild(sign);
  } else if (!label.empty()) {
    // The caption keeps its size on the screen, whatever the button's scale.
    eng::Label* caption =
        text(label, std::min(44.f * layout_.ui, size.height * scale * 0.6f) / scale);
    caption->setPosition(size.width / 2, size.height / 2);
    // Measured in the button's unscaled units, as the caption is its child and shrinks along with
    // it.
    fitWidth(caption, size.width * 0.86f);
    item->addChild(caption);
  }
  menu_->addChild(item);
  buttons_.push_back({name, item});
  return item;
}

// Gives null for an unknown name. The names are those passed to addButton, plus "palette 0",
// "palette 1" and so on from buildPalette.
eng::MenuItemSprite* EditorScene::getButton(const std::string& name) const {
  for (const Named& b : buttons_) {
    if (b.name == name) return b.item;
  }
  return nullptr;
}

void EditorScene::buildButtons() {
  const std::pair<const char*, void (EditorScene::*)()> list[] = {
      {"New", &EditorScene::onNew},           {"Open", &EditorScene::onOpen},
      {"Save", &EditorScene::onSave},         {"Undo", &EditorScene::onUndo},
      {"Redo", &EditorScene::onRedo},         {"Fill", &EditorScene::onFill},
      {"Mirror", &EditorScene::onMirror},     {"Play", &EditorScene::onPlay},
      {"Estimate", &EditorScene::onEstimate}, {"Map", &EditorScene::onLeave}};
  const int count = static_cast<int>(std::size(list));
  const int columns = layout_.buttonColumns;
  // Rounds up so that a part-filled last row still counts: ten buttons make two rows in five
  // columns and ten rows in one.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    // Copied out of the table, because the button's callback outlives this method and the table
    // does not.
    auto call = list[i].second;
    addButton(list[i].first, list[i].first, cellOf(layout_.buttons, columns, rows, i),
              [this, call] { (this->*call)(); });
  }
}

// The keys, each a group on a panel of its own: a caption over its value, with the value's
// round − and + (or ◀ and ▶) buttons at the group's two ends, so every pair of buttons plainly
// belongs to the value between them.
void EditorScene::buildKeys() {
  const eng::Rect& area = layout_.keys;
  const float ui = layout_.ui;
  constexpr int kColumns = 4, kRows = 2;
  const char* captions[] = {"Game type", "Colours", "Limit",   "First balls",
                            "1 star",    "2 stars", "3 stars", "Cluster"};
  const float gap = 5 * ui;
  // The group's index is also the key number that stepKey and refreshKeys use, so the order of the
  // captions cannot change alone. The first balls go to stepKey as 10 and 11, and adding or
  // removing a cluster as 20.
  for (int i = 0; i < 8; ++i) {
    const eng::Rect c = cellOf(area, kColumns, kRows, i);
    const eng::Rect group{{c.origin.x + gap, c.origin.y + gap},
                          {c.size.width - 2 * gap, c.size.height - 2 * gap}};
    addChild(editorPanel(group, kGroup), 2);
    const float captionY = group.getMaxY() - 22 * ui;
    eng::Label* caption = text(captions[i], 28 * ui);
    caption->setPosition(group.getMidX(), captionY);
    addChild(caption, 3);
    // The middle of the space left under the caption, where the value and its buttons line up.
    const float rowY = group.getMinY() + (group.size.height - 44 * ui) / 2;
    const float button = std::min(60 * ui, group.size.height - 50 * ui);
    auto at = [&](float x, float y, const eng::Size& size) {
      return eng::Rect{{x - size.width / 2, y - size.height / 2}, size};
    };
    if (i == 3) {  // the launcher's first two balls: each tap picks the next colour
      for (int b = 0; b < 2; ++b) {
        addButton(
            "First ball " + std::to_string(b + 1), "",
            at(group.getMidX() + (b == 0 ? -45.f : 45.f) * ui, rowY, {80 * ui, button + 8}),
            [this, b] { stepKey(10 + b, 1); }, "empty_sprite.png");
      }
      // An empty place keeps each label's index equal to its key number; refreshKeys passes over
      // it.
      keyValues_.push_back(nullptr);
      continue;
    }
    // The game type and the cluster are chosen in turn, not counted, so they get arrows.
    const bool turns = i == 0 || i == 7;
    const float left = group.getMinX() + 4 * ui + button / 2;
    const float right = group.getMaxX() - 4 * ui - button / 2;
    addButton(
        "key " + std::to_string(i) + " -", turns ? "<" : "-",
        at(left, rowY, {button + 8, button + 8}), [this, i] { stepKey(i, -1); }, kStepperFrame);
    addButton(
        "key " + std::to_string(i) + " +", turns ? ">" : "+",
        at(right, rowY, {button + 8, button + 8}), [this, i] { stepKey(i, 1); }, kStepperFrame);
    eng::Label* value = text("", 36 * ui);
    value->setPosition(group.getMidX(), rowY);
    addChild(value, 3);
    keyValues_.push_back(value);
    // The free width between the two buttons. All groups are the same size, so the one value
    // serves every label.
    valueWidth_ = right - left - button - 8 * ui;
    if (i == 7) {  // adding and removing clusters, in the caption's place on their boards
      // Remembered because refreshKeys hides this caption when Add and Remove take its place.
      clusterCaption_ = caption;
      const eng::Size pill{group.size.width / 2 - 6 * ui, 48 * ui};
      addButton("Remove cluster", "Remove",
                at(group.getMidX() - pill.width / 2 - 2 * ui, captionY, pill),
                [this] { stepKey(20, -1); });
      addButton("Add cluster", "Add", at(group.getMidX() + pill.width / 2 + 2 * ui, captionY, pill),
                [this] { stepKey(20, 1); });
    }
  }
}

// Lays the brushes out in rows, as many across as fit, and registers each as "palette" and its
// index, by which refresh finds the button to ring.
void EditorScene::buildPalette() {
  const auto& entries = paletteEntries();
  // A strip 1400 wide at a pitch of 100 gives 13 columns: 14 less the spare half, rounded down.
  // The row of 13 is then centred.
  const float pitch = layout_.paletteItem;
  // Half an item spare across, for the looks wider than a ball (a bat's wings).
  const int columns = std::max(1, static_cast<int>(layout_.palette.size.width / pitch - 0.5f));
  const float left = layout_.palette.getMidX() - pitch * static_cast<float>(columns) / 2;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    eng::Node* holder = game::LookParts::createSprite("empty_sprite.png");
    eng::Node* look = createBrushLook(entries[i].brush);
    look->setPosition(game::LookParts::centreOf(holder));
    holder->addChild(look);
    // Each button's callback holds its own copy of the brush.
    const Brush brush = entries[i].brush;
    auto* item = eng::MenuItemSprite::create(holder, nullptr, [this, brush](eng::Ref*) {
      Brush chosen = brush;
      // The vortex counts on from 3 to 9, one more with each tap once chosen.
      const Brush now = session().brush();
      if (brush.kind == Brush::Kind::Ball && brush.value % 10 == 3 && now.kind == brush.kind &&
          now.value % 10 == 3) {
        // The tens hold the count: with 53 chosen the next tap asks for 6, and from the largest
        // count it goes back to kMinVortexCount. A first tap, coming from another brush, takes the
        // palette's own number.
        const int count = now.value / 10 >= kMaxVortexCount ? kMinVortexCount : now.value / 10 + 1;
        chosen.value = vortexNumber(count);
      }
      session().setBrush(chosen);
      session().setStatus("Brush: " + brushName(chosen) + ".");
      refresh();
    });
    item->setScale(pitch * 0.92f / 104.f);
    item->setPosition(left + pitch * (static_cast<float>(col) + 0.5f),
                      layout_.palette.getMaxY() - 5 - pitch * (static_cast<float>(row) + 0.5f));
    menu_->addChild(item);
    buttons_.push_back({"palette " + std::to_string(i), item});
  }
  // The frame may be missing, and refresh then leaves out the ring.
  paletteRing_ = eng::Sprite::createWithSpriteFrameName("free_booster_round_small.png");
  if (paletteRing_) {
    paletteRing_->setScale(pitch / 104.f * 1.05f);
    addChild(paletteRing_, 5);
  }
}

// Puts two views in one strip: the lines of broken rules, and the estimate's panel over them. Both
// are built once here, and refreshEstimate decides which of them shows.
void EditorScene::buildFindings() {
  const eng::Rect& r = layout_.findings;
  const float lineHeight = r.size.height / kMaxFindingLines;
  for (int i = 0; i < kMaxFindingLines; ++i) {
    eng::Label* line = text("", std::min(30.f, lineHeight * 0.75f));
    line->setAnchorPoint({0.f, 0.5f});
    line->setPosition(r.origin.x + 14, r.getMaxY() - lineHeight * (static_cast<float>(i) + 0.5f));
    addChild(line, 3);
    findingLabels_.push_back(line);
  }
  // The estimate shows in the same place while it is asked for: its progress bar and what the
  // bot plays above its figures, and its two buttons down the right side.
  const float ui = layout_.ui;
  estimatePanel_ = eng::Node::create();
  estimatePanel_->setVisible(false);
  addChild(estimatePanel_, 3);
  estimatePanel_->addChild(panel(r));
  const float buttonsWidth = 230 * ui;
  const float textLeft = r.origin.x + 14;
  const float textWidth = r.size.width - buttonsWidth - 40;
  const float barY = r.getMaxY() - 26 * ui;
  estimateProgress_ = eng::Node::create();
  estimatePanel_->addChild(estimateProgress_);
  // The bar and its line of text are made only when this frame is found, so refreshEstimate tests
  // both before it uses them.
  if (eng::Sprite* back = eng::Sprite::createWithSpriteFrameName("play_progress_bar_bg.png")) {
    back->setAnchorPoint({0, 0.5f});
    back->setScale(ui);
    back->setPosition(textLeft, barY);
    estimateProgress_->addChild(back);
    estimateBar_ =
        eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("play_progress_bar.png"));
    if (estimateBar_) {
      estimateBar_->setMidpoint({0, 0.5f});
      estimateBar_->setBarChangeRate({1, 0});
      // The background hangs by its left edge and the bar by its middle, so the bar goes half the
      // background's width further right to lie on it.
      estimateBar_->setPosition(textLeft + back->getContentSize().width * ui / 2, barY);
      estimateBar_->setScale(ui);
      estimateProgress_->addChild(estimateBar_);
    }
    estimateDoing_ = text("", 26 * ui);
    estimateDoing_->setAnchorPoint({0, 0.5f});
    estimateDoing_->setPosition(textLeft + (back->getContentSize().width + 16) * ui, barY);
    estimateDoingWidth_ = textWidth - (back->getContentSize().width + 16) * ui;
    estimateProgress_->addChild(estimateDoing_);
  }
  estimateLabel_ = text("", 26 * ui);
  // Hangs from its top left corner, so more figures run downwards from the place refreshEstimate
  // gives it.
  estimateLabel_->setAnchorPoint({0.f, 1.f});
  estimateLabel_->setDimensions(textWidth, 0);
  estimatePanel_->addChild(estimateLabel_);
  // Two buttons and three gaps of 6 have to fit the height: a strip 150 high allows 66 for each,
  // below the usual 70.
  const float buttonHeight = std::min(70 * ui, (r.size.height - 18) / 2);
  const float buttonsLeft = r.getMaxX() - buttonsWidth - 10;
  // These two buttons belong to the menu and not to the panel, so hiding the panel does not hide
  // them; refreshEstimate sets their visibility one by one.
  useItem_ =
      addButton("Use estimate", "Use these",
                {{buttonsLeft, r.getMaxY() - 6 - buttonHeight}, {buttonsWidth, buttonHeight}},
                [this] { onUseEstimate(); });
  addButton("Close estimate", "Close",
            {{buttonsLeft, r.origin.y + 6}, {buttonsWidth, buttonHeight}}, [this] {
              session().setEstimate(nullptr);
              refreshEstimate();
            });
}

void EditorScene::refresh() {
  EditorSession& s = session();
  // Noted here so that update and paintAt can tell whether the session has moved on since the last
  // drawing.
  shownRevision_ = s.revision();
  const LevelDraft& d = s.draft();
  board_->show(d.board(s.boardIndex()), d.usesClusters(), d.mode, s.boardIndex(), s.findings());
  // The title shows the file's name without its folders, and a star while there are unsaved
  // changes.
  const std::string name =
      s.path().empty() ? "New level" : std::filesystem::path(s.path()).filename().string();
  title_->setString(name + (s.unsaved() ? " *" : ""));
  showStatus(s.status());
  refreshKeys();

  // Findings: faults first, then the campaign's style.
  std::vector<std::pair<std::string, bool>> lines;
  for (const DraftFinding& f : s.findings()) {
    if (f.weight == levelrules::Weight::Fault) lines.push_back({f.rule + ": " + f.problem, true});
  }
  for (const DraftFinding& f : s.findings()) {
    if (f.weight == levelrules::Weight::Style) lines.push_back({f.rule + ": " + f.problem, false});
  }
  for (int i = 0; i < kMaxFindingLines; ++i) {
    eng::Label* label = findingLabels_[size_t(i)];
    // With nothing broken the first line says so, and the others come out blank further down.
    if (lines.empty() && i == 0) {
      label->setString("Every board rule holds.");
      label->setTextColor(kGoodText);
      continue;
    }
    // With 6 rules broken, three are shown and the last line says 6 - 4 + 1 = 3 more. Exactly four
    // fit without it.
    if (i == kMaxFindingLines - 1 && lines.size() > size_t(kMaxFindingLines)) {
      label->setString("... and " + std::to_string(lines.size() - kMaxFindingLines + 1) +
                       " more rules broken");
      label->setTextColor(kStyleText);
      continue;
    }
    label->setString(size_t(i) < lines.size()
                         ? (lines[size_t(i)].second ? "Fault - " : "Style - ") +
                               lines[size_t(i)].first
                         : "");
    label->setTextColor(size_t(i) < lines.size() && lines[size_t(i)].second ? kFaultText
                                                                            : kStyleText);
  }

  if (eng::MenuItemSprite* fill = getButton("Fill"))
    fill->setColor(s.fillMode() ? kOnTint : eng::Color3B::WHITE);
  if (eng::MenuItemSprite* undo = getButton("Undo")) undo->setEnabled(s.canUndo());
  if (eng::MenuItemSprite* redo = getButton("Redo")) redo->setEnabled(s.canRedo());
  // The ring around the chosen brush.
  const auto& entries = paletteEntries();
  for (size_t i = 0; i < entries.size() && paletteRing_; ++i) {
    const Brush& b = entries[i].brush;
    // The brush may have been tapped on to another count than the palette's vortex, so the two are
    // matched by kind and last digit alone.
    const bool vortex = b.kind == Brush::Kind::Ball && b.value % 10 == 3 &&
                        s.brush().kind == b.kind && s.brush().value % 10 == 3;
    if (b == s.brush() || vortex) {
      // Not tested for null: buildPalette registers a button for every entry, under the same
      // index.
      paletteRing_->setPosition(getButton("palette " + std::to_string(i))->getPosition());
    }
  }
  // Last, because an open estimate hides the finding lines filled in above.
  refreshEstimate();
}

void EditorScene::showStatus(const std::string& line) {
  status_->setString(line);
  // A long line wraps; two lines are made to fit the strip.
  fitInside(status_, {layout_.status.size.width, layout_.status.size.height - 4});
}

void EditorScene::refreshKeys() {
  const EditorSession& s = session();
  const LevelDraft& d = s.draft();
  auto set = [&](int i, const std::string& value) {
    eng::Label* label = keyValues_[size_t(i)];
    // The first balls have no text value; their buttons are dealt with at the end.
    if (!label) return;
    label->setString(value);
    fitWidth(label, valueWidth_);
  };
  set(0, modeName(d.mode));
  set(1, std::to_string(d.colours));
  set(2, std::to_string(d.limit));
  for (int i = 0; i < 3; ++i) set(4 + i, std::to_string(d.score[size_t(i)]));
  // With three clusters, index 2 reads "cluster 1 of 3" and index 0 "cluster 3 of 3".
  if (d.usesClusters()) {
    // Numbered in the order they are played: the last in the file comes first.
    set(7, "cluster " + std::to_string(d.boardCount() - s.boardIndex()) + " of " +
               std::to_string(d.boardCount()));
  } else {
    set(7, "none");
  }
  if (clusterCaption_) clusterCaption_->setVisible(!d.usesClusters());
  // On a board without clusters these would have nothing to act on.
  for (const char* name : {"Add cluster", "Remove cluster", "key 7 -", "key 7 +"}) {
    if (eng::MenuItemSprite* item = getButton(name)) item->setVisible(d.usesClusters());
  }
  for (int b = 0; b < 2; ++b) {
    eng::MenuItemSprite* slot = getButton("First ball " + std::to_string(b + 1));
    const int32_t colour = d.bubbles[size_t(b)];
    // The look is rebuilt only when its colour changes. The test for the child makes the first
    // call build one even if the remembered colour already matches.
    if (!slot || (slot->getChildByName("look") && shownBubbles_[size_t(b)] == colour)) continue;
    shownBubbles_[size_t(b)] = colour;
    slot->removeChildByName("look");
    eng::Node* look =
        colour > 0 ? createBallLook(colour * 10, 0) : text("?", 44 * layout_.ui / slot->getScale());
    look->setName("look");
    look->setPosition(game::LookParts::centreOf(slot));
    slot->addChild(look);
  }
}

// Shows the estimate's panel or the finding lines, never both. It is called on every frame while
// an estimate is open, and with none it stops once the panel and its buttons are hidden.
void EditorScene::refreshEstimate() {
  Estimate* e = session().estimate();
  estimatePanel_->setVisible(e != nullptr);
  for (eng::Label* l : findingLabels_) l->setVisible(e == nullptr);
  // "Use these" comes once there is something to use.
  useItem_->setVisible(e != nullptr && e->suggestion().has_value());
  if (eng::MenuItemSprite* close = getButton("Close estimate")) close->setVisible(e != nullptr);
  if (!e) return;
  // The bar while the games run; the figures take the whole panel once they are in.
  const std::string doing = estimateProgressLine(*e);
  estimateProgress_->setVisible(!doing.empty());
  // progress() is a fraction, and the bar takes a percentage.
  if (estimateBar_) estimateBar_->setPercentage(e->progress() * 100);
  if (estimateDoing_) {
    estimateDoing_->setString(doing);
    fitWidth(estimateDoing_, estimateDoingWidth_);
  }
  const eng::Rect& r = layout_.findings;
  estimateLabel_->setString(estimateFiguresText(*e));
  // The figures start below the bar while it shows, and move up to the top edge when there is no
  // progress line.
  estimateLabel_->setPosition(r.origin.x + 14, r.getMaxY() - (doing.empty() ? 8 : 50 * layout_.ui));
}

// The panel's text in one string, with a line break only when both the progress line and the
// figures have something in them; empty without an estimate.
std::string EditorScene::estimateText() const {
  const Estimate* e = session().estimate();
  if (!e) return {};
  const std::string doing = estimateProgressLine(*e);
  const std::string figures = estimateFiguresText(*e);
  return doing + (doing.empty() || figures.empty() ? "" : "\n") + figures;
}

void EditorScene::update(float dt) {
  BaseScene::update(dt);
  EditorSession& s = session();
  if (Estimate* e = s.estimate()) {
    // Read before poll, so the closing message is set only on the frame in which the estimate
    // finishes and does not overwrite later ones.
    const bool wasDone = e->finished();
    e->poll();
    if (!wasDone && e->finished()) {
      s.setStatus(e->stage() == Estimate::Stage::Failed
                      ? estimateFailure(*e)
                      : "The bot's estimate is in: \"Use these\" sets the Limit and stars it "
                        "suggests.");
    }
    refreshEstimate();
  }
  // Picks up changes to the level that did not end in a refresh of their own.
  if (s.revision() != shownRevision_) refresh();
  // Runs on every frame, so a status set without a refresh, like the one above, still appears.
  showStatus(s.status());
}

// --- touches ---------------------------------------------------------------------------

bool EditorScene::onTouchBegan(eng::Touch* touch) {
  const eng::Vec2 at = touch->getLocation();
  const eng::Rect& frame = layout_.board;
  // A touch outside the board is taken but starts neither painting nor scrolling.
  if (!frame.containsPoint(at)) return true;
  // Going back to work on the board withdraws a pending confirmation, so the next New or Map asks
  // again.
  confirmDrop_ = false;
  // The strip is tested before painting starts, so a touch that begins on it scrolls and leaves
  // the cells under it alone.
  if (at.x > frame.getMaxX() - kScrollStrip) {
    scrolling_ = true;
    return true;
  }
  painting_ = true;
  // Forgotten at each new touch, so touching the same cell twice applies the brush twice.
  lastPainted_.reset();
  // Has to come before the first paintAt: the edits of one drag all fall between this call and
  // endStroke in onTouchEnd.
  session().beginStroke();
  paintAt(at);
  return true;
}

void EditorScene::onTouchMoved(eng::Touch* touch) {
  if (scrolling_) {
    // Turns the distance dragged on the screen into rows: a row is kRowHeight high at scale 1, so
    // at scale 0.5 half that distance moves one row.
    scrollBy(touch->getDelta().y / (BoardView::kRowHeight * layout_.boardScale));
    return;
  }
  // A fill is done once, when the touch begins; dragging on does not fill again.
  if (painting_ && !session().fillMode()) paintAt(touch->getLocation());
}

void EditorScene::onTouchEnd(eng::Touch*) {
  // A drag on the strip, or a touch outside the board, began no stroke and must not end one.
  if (painting_) session().endStroke();
  painting_ = false;
  scrolling_ = false;
  refresh();
}

void EditorScene::paintAt(const eng::Vec2& point) {
  const std::optional<Spot> spot = board_->spotAt(point);
  // A drag reports many points inside one cell, and only the first of them edits it.
  if (!spot || spot == lastPainted_) return;
  // Set before the edit, so a refused cell is not tried again until the touch has been elsewhere.
  lastPainted_ = spot;
  EditorSession& s = session();
  const int index = s.boardIndex();
  const Brush brush = s.brush();
  const bool fillMode = s.fillMode();
  // Both tools go through the session's edit and return its EditResult; only a change gets the "at
  // column" message.
  const EditResult result = s.edit([&](LevelDraft& d) {
    Board& board = d.board(index);
    return fillMode ? fill(board, *spot, brush, d.usesClusters())
                    : paint(board, *spot, brush, d.usesClusters());
  });
  if (result.changed)
    s.setStatus(brushName(brush) + " at column " + std::to_string(spot->col) + ", row " +
                std::to_string(spot->row) + ".");
  // Skips the full redraw when the edit left the revision as it was.
  if (s.revision() != shownRevision_) refresh();
}

void EditorScene::scrollBy(float rows) {
  // The value is read back from the board afterwards, so the session stores the scroll the board
  // really took.
  board_->setScroll(board_->getScroll() + rows);
  session().setScroll(board_->getScroll());
}

void EditorScene::onMouseScroll(float dy) {
  // A positive wheel step moves towards the lower row numbers: a dy of 2 scrolls by -3 rows.
  scrollBy(-dy * kWheelRows);
}

void EditorScene::onKey(eng::KeyCode key) {
  // While the open-level layer is up it has the keyboard: Back goes to it, and the other keys do
  // nothing here.
  if (OpenLevelLayer* open = openLayer()) {
    if (key == eng::KeyCode::Back) open->onBackKey();
    return;
  }
  if (key == eng::KeyCode::Up) scrollBy(-1);
  if (key == eng::KeyCode::Down) scrollBy(1);
  if (key == eng::KeyCode::Back) onLeave();
}

// Returns true only when the key was used. Without Ctrl, or under the open-level layer, it does
// nothing, so the level cannot change behind that layer.
bool EditorScene::onShortcut(eng::KeyCode key, const eng::KeyModifiers& modifiers) {
  if (!modifiers.ctrl || openLayer()) return false;
  switch (key) {
    case eng::KeyCode::Z:
      modifiers.shift ? onRedo() : onUndo();
      return true;
    case eng::KeyCode::Y:
      onRedo();
      return true;
    case eng::KeyCode::S:
      onSave();
      return true;
    case eng::KeyCode::O:
      onOpen();
      return true;
    default:
      return false;
  }
}

// Finds the layer by its type among the children, so there is no pointer to clear when it goes
// away.
OpenLevelLayer* EditorScene::openLayer() const {
  for (eng::Node* child : const_cast<EditorScene*>(this)->getChildren()) {
    if (auto* layer = dynamic_cast<OpenLevelLayer*>(child)) return layer;
  }
  return nullptr;
}

// --- keys ------------------------------------------------------------------------------

void EditorScene::stepKey(int key, int delta) {
  // `key` is 0 to 2 for the game type, colours and limit, 4 to 6 for the stars, 7 for the cluster
  // shown, 10 and 11 for the first balls, and 20 for adding or removing a cluster. `delta` is 1 or
  // -1.
  EditorSession& s = session();
  // A cluster shows with its root in the middle of the view.
  auto centreRoot = [&] {
    // The board has to show the current cluster before it is scrolled to that cluster's root.
    refresh();
    s.setScroll(s.draft().usesClusters()
                    ? static_cast<float>(kRootRow) + 0.5f - board_->rowsInView() / 2
                    : 0);
    board_->setScroll(s.scroll());
  };
  // Only the view changes here, so it stays outside edit and the draft is not touched.
  if (key == 7) {  // the cluster shown: in play order, so "next" goes up the file
    s.setBoardIndex(s.boardIndex() - delta);
    centreRoot();
    return;
  }
  const int index = s.boardIndex();
  s.edit([&](LevelDraft& d) -> EditResult {
    switch (key) {
      case 0: {
        // Goes round the types 1 to 5. Back from 1: (1 - 1 - 1 + 5) % 5 + 1 = 5. On from 5: (5 - 1
        // + 1 + 5) % 5 + 1 = 1. The added 5 keeps the remainder from going negative.
        const int mode = (static_cast<int>(d.mode) - 1 + delta + 5) % 5 + 1;
        changeMode(d, static_cast<GameType>(mode));
        return {true, {}};
      }
      case 1:
        if (d.colours + delta < 1 || d.colours + delta > 5)
          return {false, "a level has 1 to 5 colours"};
        d.colours += delta;
        return {true, {}};
      case 2:
        if (d.limit + delta < 1) return {false, "a level needs at least one shot"};
        d.limit += delta;
        return {true, {}};
      case 4:
      case 5:
      case 6: {
        int32_t& v = d.score[size_t(key - 4)];
        // Going down uses the step of the band below, so down undoes up across a limit: 4,900 goes
        // up by 100 to 5,000, and 5,000 is judged as 4,999 and goes back by 100.
        const int32_t step = scoreStep(delta > 0 ? v : v - 1);
        if (v + delta * step < 0) return {false, "a threshold is not below 0"};
        v += delta * step;
        return {true, {}};
      }
      case 10:
      case 11: {
        int32_t& b = d.bubbles[size_t(key - 10)];
        // Runs from 0, shown as "?", up to the level's colour count and round again: with 3
        // colours, 3 is followed by 0.
        b = (b + 1) % (d.colours + 1);
        return {true, {}};
      }
      case 20: {
        if (!d.usesClusters()) return {false, "only rescue and machine levels have clusters"};
        if (delta > 0) {
          // A new cluster goes on top of the file: it is played after the others.
          d.clusters.insert(d.clusters.begin(), Board::cluster(d.rootNumber()));
          return {true, {}};
        }
        // Keeps `clusters` from becoming empty, as the scene always shows one board of the draft.
        if (d.clusters.size() <= 1) return {false, "a level keeps at least one cluster"};
        d.clusters.erase(d.clusters.begin() + index);
        return {true, {}};
      }
    }
    // Reached by a key number without a case, and reports no change.
    return {};
  });
  // The new cluster was put in at the front, so index 0 shows it.
  if (key == 20 && delta > 0) s.setBoardIndex(0);
  // The last board of the new type is the cluster played first, shown as "cluster 1".
  if (key == 0) s.setBoardIndex(s.draft().boardCount() - 1);
  if (key == 0 || key == 20) {
    centreRoot();
    return;
  }
  refresh();
}

// --- buttons ---------------------------------------------------------------------------

void EditorScene::onNew() {
  EditorSession& s = session();
  // The first press only arms confirmDrop_ and warns; a second press goes on. With nothing unsaved
  // the first press is enough.
  if (s.unsaved() && !confirmDrop_) {
    confirmDrop_ = true;
    s.setStatus("The level has unsaved changes: press New again to start afresh without them.");
    return;
  }
  confirmDrop_ = false;
  // The new level keeps the game type of the one it replaces.
  s.newLevel(s.draft().mode);
  s.setStatus("A new level.");
  refresh();
}

void EditorScene::onOpen() {
  confirmDrop_ = false;
  // The callback lets the layer have the editor redrawn, and depth 10 puts it above the menu and
  // the palette's ring.
  if (OpenLevelLayer* layer = OpenLevelLayer::create([this] { refresh(); })) addChild(layer, 10);
}

void EditorScene::onSave() {
  confirmDrop_ = false;
  session().save();
  refresh();
}

void EditorScene::onUndo() {
  // The status is replaced only when there was no step to take.
  if (!session().undo()) session().setStatus("Nothing to undo.");
  refresh();
}

void EditorScene::onRedo() {
  if (!session().redo()) session().setStatus("Nothing to redo.");
  refresh();
}

void EditorScene::onFill() {
  EditorSession& s = session();
  s.setFillMode(!s.fillMode());
  s.setStatus(s.fillMode() ? "Fill: a touch fills the region of alike cells."
                           : "Pencil: touch or drag to place.");
  refresh();
}

void EditorScene::onMirror() {
  EditorSession& s = session();
  // Taken by value into the edit, so just the board on view is mirrored and the other clusters
  // keep their sides.
  const int index = s.boardIndex();
  s.edit([index](LevelDraft& d) {
    mirror(d.board(index));
    return EditResult{true, {}};
  });
  s.setStatus("Mirrored left to right.");
  refresh();
}

void EditorScene::onPlay() {
  confirmDrop_ = false;
  std::string error;
  // On failure the editor stays, with the reason in its status.
  if (!startPlayTest(session().draft(), error)) {
    session().setStatus("Cannot play: " + error + ".");
    refresh();
  }
}

void EditorScene::onEstimate() {
  confirmDrop_ = false;
  EstimateSetup setup;
  // The estimate gets a draft of its own, so edits made while the bot plays do not reach its
  // games.
  setup.draft = session().draft();
  setup.program = simulatorProgram();
  setup.resources = eng::FileUtils::getInstance().getResourceRoot();
  // The process number in the folder's name keeps two editors running at once from sharing their
  // scratch files.
  setup.scratch =
      (std::filesystem::temp_directory_path() / ("lumarids-editor-" + std::to_string(::getpid())))
          .string();
  auto estimate = std::make_unique<Estimate>(std::move(setup));
  // A simulator that cannot start fails at once, before any frame could say so.
  session().setStatus(estimate->stage() == Estimate::Stage::Failed
                          ? estimateFailure(*estimate)
                          : "The bot plays the level over 100 seeds; go on editing meanwhile.");
  // Comes after the status is chosen, since the local pointer is empty once it has been moved.
  session().setEstimate(std::move(estimate));
  refresh();
}

void EditorScene::onUseEstimate() {
  EditorSession& s = session();
  const Estimate* e = s.estimate();
  // Covers a press with no estimate open, or before it has a suggestion.
  if (!e || !e->suggestion()) return;
  const Suggestion suggestion = *e->suggestion();
  // Limit and thresholds change in a single edit, so they are set together.
  s.edit([&](LevelDraft& d) {
    d.limit = suggestion.limit;
    d.score = suggestion.score;
    return EditResult{true, {}};
  });
  s.setStatus("Limit and Score set from the bot's games.");
  refresh();
}

void EditorScene::onLeave() {
  EditorSession& s = session();
  // The same two-press guard as in onNew, here for the Map button and the Back key.
  if (s.unsaved() && !confirmDrop_) {
    confirmDrop_ = true;
    s.setStatus(
        "The level has unsaved changes: save it, or press Map again to leave without saving.");
    refresh();
    return;
  }
  confirmDrop_ = false;
  // If the map cannot be made, the editor stays on screen.
  if (eng::Scene* map = game::SceneFactory::create(game::SceneType::Map))
    eng::Director::getInstance().replaceScene(map);
}

// Reads the labels themselves, in order from the top and without the blank ones. Lines hidden
// behind an open estimate are included.
std::vector<std::string> EditorScene::findingLines() const {
  std::vector<std::string> out;
  for (eng::Label* l : findingLabels_) {
    if (!l->getString().empty()) out.push_back(l->getString());
  }
  return out;
}

}  // namespace editor
