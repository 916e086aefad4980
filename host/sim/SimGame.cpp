#include "sim/SimGame.h"

#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/app/HeadlessDriver.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/PlayQuiet.h"
#include "game/app/SplashScene.h"
#include "game/balls/BaseBall.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/bridge/HostBridge.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFile.h"
#include "game/level/FailLayer.h"
#include "game/level/ProgressLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/level/WinLayer.h"
#include "game/shooter/PlayItem.h"
#include "game/shooter/Shooter.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/GuideLayer.h"
#include "game/ui/SceneFactory.h"
#include "sim/AimPredictor.h"
#include "sim/BoardCodec.h"
#include "sim/GreedyBot.h"
#include "sim/SimHost.h"
#include "sim/SimRecord.h"
#include "sim/SimRuns.h"

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The touch that aims lies this far from the launcher.
constexpr float kAimReach = 600.0f;
// The splash hands over to the map within a few seconds of game time.
constexpr double kSplashSeconds = 15.0;
// A pop-up button that was pressed and is still there is pressed again after this.
constexpr int kPressRetryFrames = 30;
// What a shot threw or sent flying (a creator's ball, a +3 sprite, a bat) is waited for at
// most this long after the board itself is quiet, in case something never arrives.
constexpr double kAirWaitSeconds = 10.0;
// The bot never plays more actions than this many per shot of the level.
constexpr int kBotActionsPerShot = 3;

// The application object with a frame of the chosen size in place of a window, drawing
// nothing (a screenshot draws its one frame in software).
class HeadlessApp : public game::AppDelegate {
 public:
  HeadlessApp(int width, int height) : width_(width), height_(height) {}

 protected:
  bool createView() override {
    eng::Director& director = eng::Director::getInstance();
    director.getView().setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    director.setRenderer(nullptr);
    return true;
  }

 private:
  int width_, height_;
};

// The first node under `root` (itself included) of type T, within a few levels.
template <typename T>
T* findNode(eng::Node* root, int depth = 4) {
  if (!root) return nullptr;
  if (auto* hit = dynamic_cast<T*>(root)) return hit;
  if (depth == 0) return nullptr;
  for (eng::Node* child : root->getChildren()) {
    if (T* hit = findNode<T>(child, depth - 1)) return hit;
  }
  return nullptr;
}

template <typename T>
void findAll(eng::Node* root, std::vector<T*>& out, int depth = 6) {
  if (!root) return;
  if (auto* hit = dynamic_cast<T*>(root)) out.push_back(hit);
  if (depth == 0) return;
  for (eng::Node* child : root->getChildren()) findAll<T>(child, out, depth - 1);
}

eng::Vec2 centreOf(const eng::Node* node) {
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Seen on the board: whether a node is shown on screen, it and every parent.
bool shownOnScreen(const eng::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// The balls held by cells, sorted so two frames compare cheaply.
std::vector<const game::BaseBall*> gridBalls(game::ChessLayout* board) {
  std::vector<const game::BaseBall*> out;
  for (game::MyTile* tile : board->getAllTiles()) {
    if (const game::BaseBall* ball = tile->getBaseBall()) out.push_back(ball);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<const game::BaseBall*> fallingBalls(game::ChessLayout* board) {
  std::vector<const game::BaseBall*> out;
  for (const auto& ball : board->getFallingBalls()) out.push_back(ball.get());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<const game::BaseBall*> without(const std::vector<const game::BaseBall*>& a,
                                           const std::vector<const game::BaseBall*>& b) {
  std::vector<const game::BaseBall*> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

class Session {
 public:
  Session(const GameSetup& setup, std::vector<SimAction>* played, const GameHooks* hooks)
      : setup_(setup), played_(played), hooks_(hooks), driver_(setup.fps) {}
  ~Session() { shutDown(); }

  // The game up to the map, with the level read and checked: the same for every seed.
  std::string startUp();
  // The level with `seed`, from its play scene to its end.
  GameOutcome play(uint64_t seed);

 private:
  std::string loadLevel();
  std::string openPlayScene();
  void shutDown();

  // --- frames -----------------------------------------------------------------------------
  void step();
  bool ended() const { return !result_.empty(); }
  bool outOfTime() const {
    return eng::Director::getInstance().getTotalTime() >= setup_.maxSeconds;
  }
  template <typename Pred>
  bool stepUntil(Pred done) {
    while (!done()) {
      if (ended() || outOfTime()) return false;
      step();
    }
    return true;
  }
  void answerPopUps();
  template <typename T>
  T* popUp() const {
    for (game::BasePopLayer* layer : popUps_) {
      if (auto* hit = dynamic_cast<T*>(layer)) return hit;
    }
    return nullptr;
  }
  void press(eng::Node* button);
  void watchShot();

  // --- the launcher and the board ---------------------------------------------------------
  bool launcherReady() const;
  bool boardQuiet() const;
  // The board quiet and, for a while at most, nothing in the air: a shot's line is written.
  bool shotSettled();
  eng::Vec2 launcherWorld() const;
  void giveBooster(game::ToolType tool);

  LauncherView launcherView(bool maySwap) const;
  Prediction predict(double angle) const;
  ShotReport act(const SimAction& action);
  void playActions();
  void playBot();
  GameReport report() const;

  GameSetup setup_;
  std::vector<SimAction>* played_;
  const GameHooks* hooks_;
  eng::HeadlessDriver driver_;
  Clock::time_point started_ = Clock::now();

  std::string tempDir_;
  std::string dataDir_;
  SilentSound sound_;
  std::unique_ptr<HeadlessApp> app_;

  game::ChessLayout* board_ = nullptr;
  eng::RefPtr<game::Shooter> shooter_;
  eng::RefPtr<eng::Scene> scene_;
  game::TargetCollecter* target_ = nullptr;
  std::vector<int32_t> starBars_;
  int32_t gamemode_ = 0;

  std::string result_;  // "won" or "failed" once the level has ended
  std::vector<ShotReport> shots_;
  int shotsFired_ = 0;
  int movesAtWin_ = -1;
  int movesWhilePlaying_ = 0;  // the launcher's count before the last frame, while playing
  double quietSince_ = -1;     // game time at which the board was first seen quiet

  // The shot being resolved.
  eng::RefPtr<game::BaseBall> fired_;
  bool watching_ = false;
  std::optional<Cell> landed_;
  std::vector<const game::BaseBall*> gridBefore_;
  std::vector<const game::BaseBall*> fallingBefore_;
  int cleared_ = 0;
  int fell_ = 0;
  bool flightOver_ = false;  // the shot has stopped (and its cell, if any, is known)
  std::unique_ptr<game::PlayQuiet> quiet_;

  std::vector<game::BasePopLayer*> popUps_;  // open after the last frame
  // The continue offer on screen, and whether its chosen answer has been pressed.
  const game::ProgressLayer* offerSeen_ = nullptr;
  bool offerTried_ = false;
  // The last pop-up button pressed, and when.
  const eng::Node* pressed_ = nullptr;
  unsigned long pressedFrame_ = 0;
};

std::string Session::startUp() {
  eng::Log::setLevel(eng::LogLevel::Error);
  eng::Director& director = eng::Director::getInstance();
  director.reset();
  eng::SpriteFrameCache::getInstance().removeSpriteFrames();
  eng::TextureCache::getInstance().removeAllTextures();
  // Nothing is drawn unless a screenshot is asked for, so pictures need only their sizes.
  eng::TextureCache::getInstance().setMeasureOnly(setup_.screenshotFile.empty());
  eng::ArmatureDataStore::getInstance().clear();

  std::string pattern = (fs::temp_directory_path() / "lumarids-sim-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    return "cannot make a temporary folder in " + fs::temp_directory_path().string();
  tempDir_ = pattern;
  dataDir_ = setup_.dataDir.empty() ? tempDir_ + "/data" : setup_.dataDir;
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec) return "cannot make the data folder " + dataDir_ + ": " + ec.message();

  eng::SettingsStore& settings = eng::SettingsStore::getInstance();
  settings.reset();
  // The default folder is thrown away with the run, so its writes need not reach the disk.
  settings.setSyncWrites(!setup_.dataDir.empty());
  settings.setDirectory(dataDir_);
  game::DataManager& data = game::DataManager::getInstance();
  data.init();
  data.releaseLevelConfig();
  data.setSoundOutput(&sound_);
  if (!setup_.resources.empty()) eng::FileUtils::getInstance().setResourceRoot(setup_.resources);

  game::setHostBridge(
      std::make_unique<SimHostBridge>(setup_.continueChoice == ContinueChoice::Video));

  app_ = std::make_unique<HeadlessApp>(setup_.windowWidth, setup_.windowHeight);
  if (!app_->applicationDidFinishLaunching()) return "the game did not start up";
  // The splash loads the sheets and hands over to the map.
  bool sawSplash = false;
  while (director.getTotalTime() < kSplashSeconds) {
    const bool splash = game::SplashScene::findIn(director.getRunningScene()) != nullptr;
    if (sawSplash && !splash) break;
    sawSplash = sawSplash || splash;
    driver_.step();
  }
  if (game::SplashScene::findIn(director.getRunningScene())) {
    return "the splash did not hand over to the map";
  }
  return loadLevel();
}

std::string Session::loadLevel() {
  game::DataManager& data = game::DataManager::getInstance();
  if (!setup_.levelFileText.empty()) {
    // The file is played as level N: it is put where the game finds that level first.
    const std::string dir = tempDir_ + "/levels";
    std::string error;
    fs::create_directories(dir);
    if (!writeWholeFile(dir + "/" + game::levelFileName(setup_.level), setup_.levelFileText,
                        error)) {
      return error;
    }
    std::vector<std::string> paths = eng::FileUtils::getInstance().getSearchPaths();
    paths.insert(paths.begin(), dir);
    eng::FileUtils::getInstance().setSearchPaths(paths);
  }
  data.setCurLevel(setup_.level);
  data.releaseLevelConfig();
  const eng::Value* config = data.getCurLevelConfig();
  if (!config) {
    return setup_.levelFileText.empty() ? data.getLevelLoadError()
                                        : setup_.levelFilePath + ": " + data.getLevelLoadError();
  }
  gamemode_ = (*config)["gamemode"].asInt();
  for (const eng::Value& v : (*config)["Score"].asVector()) starBars_.push_back(v.asInt());
  return {};
}

std::string Session::openPlayScene() {
  // Everything random from here on follows the seed; the start-up before it draws the same
  // for every seed, so games of many seeds may share one start-up.
  eng::Random::global().seed(setup_.seed);
  if (!game::SceneFactory::hasFactory(game::SceneType::Play)) {
    return "this build of the game has no play scene";
  }
  scene_ = game::SceneFactory::create(game::SceneType::Play);
  if (!scene_) return "the play scene of level " + std::to_string(setup_.level) + " failed";
  eng::Director::getInstance().replaceScene(scene_.get());
  driver_.step();

  auto* container = findNode<game::BaseChessBoard>(scene_.get());
  board_ = container ? container->getChessLayout() : nullptr;
  if (!board_) {
    return "level " + std::to_string(setup_.level) + " has \"gamemode\" " +
           std::to_string(gamemode_) + ", which builds no board";
  }
  shooter_ = dynamic_cast<game::Shooter*>(container->getShooterNode());
  if (!shooter_) return "the level's board has no launcher";
  quiet_ = std::make_unique<game::PlayQuiet>(board_, shooter_.get(), scene_.get());
  if (game::PlaySceneLink* link = board_->getPlayScene()) {
    target_ = dynamic_cast<game::TargetCollecter*>(link->getTargetCollecter());
  }
  return {};
}

void Session::shutDown() {
  if (!app_) return;
  if (!setup_.dataDir.empty()) eng::SettingsStore::getInstance().flush();
  quiet_.reset();
  board_ = nullptr;
  shooter_ = nullptr;
  fired_ = nullptr;
  scene_ = nullptr;
  eng::Director::getInstance().reset();
  game::DataManager::getInstance().setSoundOutput(nullptr);
  game::DataManager::getInstance().releaseLevelConfig();
  app_.reset();
  game::setHostBridge(nullptr);
  eng::SettingsStore::getInstance().reset();
  if (!tempDir_.empty()) {
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
  }
}

// --- frames ---------------------------------------------------------------------------------

void Session::step() {
  // The celebration fires the launcher's balls in the frame the level is won: the moves left
  // are counted before it.
  if (board_->getGameState() == game::GameState::Playing) {
    movesWhilePlaying_ = shooter_->getBallRealCount();
  }
  driver_.step();
  quiet_->afterFrame();
  if (watching_) watchShot();
  if (movesAtWin_ < 0 && game::GameRuler::isGameSuccess(board_->getGameState())) {
    movesAtWin_ = movesWhilePlaying_;
    if (setup_.untilWin) result_ = "won";
  }
  // Pop-ups open on the play scene: among the scene's children and theirs.
  popUps_.clear();
  findAll<game::BasePopLayer>(eng::Director::getInstance().getRunningScene(), popUps_, 2);
  if (popUp<game::WinLayer>()) {
    result_ = "won";
  } else if (popUp<game::FailLayer>()) {
    result_ = "failed";
  } else {
    answerPopUps();
  }
}

void Session::press(eng::Node* button) {
  const unsigned long frame = eng::Director::getInstance().getTotalFrames();
  if (button == pressed_ && frame < pressedFrame_ + kPressRetryFrames) return;
  pressed_ = button;
  pressedFrame_ = frame;
  const eng::Vec2 at = centreOf(button);
  driver_.touchBegan(at);
  driver_.touchEnded(at);
}

void Session::answerPopUps() {
  if (auto* guide = popUp<game::GuideLayer>()) {
    if (!guide->getIsLock() && guide->getCloseItem()) press(guide->getCloseItem());
    return;
  }
  auto* offer = popUp<game::ProgressLayer>();
  if (offer != offerSeen_) {
    offerSeen_ = offer;
    offerTried_ = false;
  }
  if (!offer || offer->getIsLock()) return;
  eng::Node* button = offer->getCloseItem();
  const unsigned long frame = eng::Director::getInstance().getTotalFrames();
  // The chosen answer first; if the offer is still open a while later (too few coins, no
  // video after all) it is declined.
  if (!offerTried_ || frame < pressedFrame_ + kPressRetryFrames) {
    if (setup_.continueChoice == ContinueChoice::Coins) {
      button = offer->getPlayOnItem();
    } else if (setup_.continueChoice == ContinueChoice::Video && offer->getVideoItem() &&
               shownOnScreen(offer->getVideoItem())) {
      button = offer->getVideoItem();
    }
    if (button != offer->getCloseItem()) offerTried_ = true;
  }
  if (button) press(button);
}

void Session::watchShot() {
  const std::vector<const game::BaseBall*> grid = gridBalls(board_);
  if (!flightOver_ && fired_ && board_->getFlyingBall() != fired_.get()) {
    flightOver_ = true;
    // The shot rests in the cell it was put in, even if its clear came in the same frame,
    // unless the ball it struck took it (a machine, a black hole). That ball is still in its
    // cell then; one that is gone is never read.
    bool taken = false;
    if (board_->getLandedBall() != fired_.get()) {
      const game::BaseBall* struck = fired_->getBallReadyToTouch();
      taken = struck && std::binary_search(grid.begin(), grid.end(), struck) &&
              GreedyBot::takesTheShot(struck->getBallType());
    }
    if (fired_->getRow() >= 0 && !taken) {
      landed_ = Cell{fired_->getCol(), fired_->getRow()};
      // The shot joined the grid this frame, even if it is already cleared.
      gridBefore_.insert(std::upper_bound(gridBefore_.begin(), gridBefore_.end(), fired_.get()),
                         fired_.get());
    }
  }
  const std::vector<const game::BaseBall*> falling = fallingBalls(board_);
  const std::vector<const game::BaseBall*> dropped = without(falling, fallingBefore_);
  fell_ += static_cast<int>(dropped.size());
  for (const game::BaseBall* gone : without(gridBefore_, grid)) {
    if (!std::binary_search(dropped.begin(), dropped.end(), gone)) ++cleared_;
  }
  gridBefore_ = grid;
  fallingBefore_ = falling;
}

// --- the launcher and the board ---------------------------------------------------------------

eng::Vec2 Session::launcherWorld() const {
  const eng::Node* parent = shooter_->getParent();
  return parent ? parent->convertToWorldSpace(shooter_->getPosition()) : shooter_->getPosition();
}

bool Session::launcherReady() const {
  return quiet_->launcherReady();
}

bool Session::boardQuiet() const {
  return quiet_->boardQuiet();
}

bool Session::shotSettled() {
  if (!boardQuiet()) {
    quietSince_ = -1;
    return false;
  }
  const double now = eng::Director::getInstance().getTotalTime();
  if (quietSince_ < 0) quietSince_ = now;
  return quiet_->nothingInTheAir() || now - quietSince_ >= kAirWaitSeconds;
}

void Session::giveBooster(game::ToolType tool) {
  game::DataManager& data = game::DataManager::getInstance();
  data.setToolCount(tool, std::max(0, data.getToolCount(tool)) + 1);
  eng::NotificationCenter::getInstance().postNotification("MossfinToolCountChanged",
                                                          eng::Value(static_cast<int>(tool)));
  // Loaded as a player loads it: by its button, when the scene shows one.
  std::vector<game::PlayItem*> items;
  findAll<game::PlayItem>(scene_.get(), items);
  for (game::PlayItem* item : items) {
    if (item->getToolType() == tool && shownOnScreen(item)) {
      const eng::Vec2 at = centreOf(item);
      driver_.touchBegan(at);
      driver_.touchEnded(at);
      return;
    }
  }
  shooter_->useToolBall(game::PlayItem::getBallTypeByToolType(tool));
}

ShotReport Session::act(const SimAction& action) {
  ShotReport shot;
  shot.action = actionText(action);
  if (played_) played_->push_back(action);
  const eng::Vec2 launcher = launcherWorld();

  switch (action.kind) {
    case SimAction::Kind::Aim: {
      fired_ = shooter_->getCurrentBall();
      const game::BallType kind = fired_->getBallType();
      const game::ColorType colour = fired_->getColorType();
      // Not in a cell yet: the landing shows as the cell it is put in.
      fired_->setCol(-1);
      fired_->setRow(-1);
      std::optional<Prediction> predicted;
      if (setup_.predict) predicted = predict(action.angle);
      const eng::Vec2 at = launcher + aimDirection(action.angle) * kAimReach;
      driver_.touchBegan(at);
      driver_.touchMoved(at);
      driver_.touchEnded(at);
      if (board_->getFlyingBall() != fired_.get()) {
        fired_ = nullptr;  // refused: outside the aim window, or the launcher was busy
        break;
      }
      ++shotsFired_;
      shot.predicted = predicted;
      shot.ballKind = static_cast<int32_t>(kind);
      shot.ballColour = colour;
      landed_.reset();
      flightOver_ = false;
      cleared_ = fell_ = 0;
      gridBefore_ = gridBalls(board_);
      fallingBefore_ = fallingBalls(board_);
      watching_ = true;
      quietSince_ = -1;
      stepUntil([this] { return shotSettled(); });
      watching_ = false;
      shot.landed = landed_;
      shot.cleared = cleared_;
      shot.fell = fell_;
      fired_ = nullptr;
      break;
    }
    case SimAction::Kind::Swap: {
      const eng::Vec2 at = shooter_->convertToWorldSpace(game::Shooter::kBasePos);
      driver_.touchBegan(at);
      driver_.touchEnded(at);
      break;
    }
    case SimAction::Kind::Fire:
    case SimAction::Kind::Bomb:
      giveBooster(action.kind == SimAction::Kind::Fire ? game::ToolType::Fire
                                                       : game::ToolType::Bomb);
      break;
  }
  if (!action.firesBall()) step();
  shot.score = game::DataManager::getInstance().getCurScore();
  shot.movesLeft = shooter_->getBallRealCount();
  shot.combo = game::DataManager::getInstance().getContinueClearRound();
  shot.state = static_cast<int32_t>(board_->getGameState());
  return shot;
}

Prediction Session::predict(double angle) const {
  AimPredictor predictor(board_, launcherWorld(), 1.0 / setup_.fps);
  std::optional<Cell> touched;
  Prediction p;
  p.cell = predictor.landing(angle, &touched);
  p.end = AimPredictor::endName(predictor.lastEnd());
  if (touched) {
    const GridModel grid = GridModel::fromBoard(board_);
    p.taken = grid.inside(touched->col, touched->row) &&
              GreedyBot::takesTheShot(grid.at(touched->col, touched->row).kind);
  }
  if (p.taken) p.cell.reset();
  return p;
}

LauncherView Session::launcherView(bool maySwap) const {
  LauncherView view;
  const game::BaseBall* current = shooter_->getCurrentBall();
  view.currentKind = current->getBallType();
  view.currentColour = current->getColorType();
  if (const game::BaseBall* next = shooter_->getNextBall()) {
    view.nextKind = next->getBallType();
    view.nextColour = next->getColorType();
  }
  view.maySwap = maySwap;
  return view;
}

void Session::playActions() {
  for (const SimAction& action : setup_.actions) {
    if (!stepUntil([this] { return launcherReady() && boardQuiet(); })) break;
    if (hooks_ && hooks_->beforeAction) {
      AimPredictor predictor(board_, launcherWorld(), 1.0 / setup_.fps);
      const GridModel grid = GridModel::fromBoard(board_);
      const LauncherView view = launcherView(true);
      hooks_->beforeAction({predictor, grid, view, static_cast<game::GameType>(gamemode_), action});
    }
    shots_.push_back(act(action));
  }
}

void Session::playBot() {
  GreedyBot bot = GreedyBot::named(setup_.bot);
  bool maySwap = true;
  const eng::Value* config = game::DataManager::getInstance().getCurLevelConfig();
  const int limit = config ? (*config)["Limit"].asInt() : 0;
  // In 64 bits: the level reader bounds "Limit", but the budget should not rely on it.
  int64_t budget = int64_t{kBotActionsPerShot} *
                   (std::max<int64_t>(limit, 1) + 2 * game::ProgressLayer::kExtraShots);
  const auto mode = static_cast<game::GameType>(gamemode_);
  while (budget-- > 0) {
    if (!stepUntil([this] { return launcherReady() && boardQuiet(); })) break;
    AimPredictor predictor(board_, launcherWorld(), 1.0 / setup_.fps);
    const GridModel grid = GridModel::fromBoard(board_);
    const LauncherView view = launcherView(maySwap);
    const SimAction action = bot.choose(grid, predictor, view, mode);
    if (hooks_ && hooks_->beforeAction) hooks_->beforeAction({predictor, grid, view, mode, action});
    shots_.push_back(act(action));
    maySwap = action.kind != SimAction::Kind::Swap;
  }
}

GameReport Session::report() const {
  GameReport r;
  r.level = setup_.level;
  r.seed = setup_.seed;
  r.gamemode = gamemode_;
  r.result = ended() ? result_ : "unfinished";
  r.score = game::DataManager::getInstance().getCurScore();
  r.stars = starsForScore(r.result, r.score, starBars_);
  r.shotsFired = shotsFired_;
  r.movesLeft = r.result == "won" && movesAtWin_ >= 0 ? movesAtWin_ : shooter_->getBallRealCount();
  if (target_) {
    r.targetCount = target_->getTargetCount();
    r.targetCollected = target_->getCollected();
  }
  r.shots = shots_;
  r.board = encodeBoard(board_);
  r.frames = eng::Director::getInstance().getTotalFrames();
  r.gameSeconds = eng::Director::getInstance().getTotalTime();
  return r;
}

GameOutcome Session::play(uint64_t seed) {
  setup_.seed = seed;
  GameOutcome out;
  out.error = openPlayScene();
  if (!out.ok()) return out;
  if (setup_.bot.empty()) {
    playActions();
  } else {
    playBot();
  }
  // With the actions used up, a level whose shots are gone still ends: the offer comes and
  // is answered, and only a bought continue leaves it unfinished.
  stepUntil([this] {
    const bool playing = board_->getGameState() == game::GameState::Playing;
    return playing && shooter_->hasBall() && boardQuiet();
  });
  out.report = report();
  if (!setup_.screenshotFile.empty() && !eng::saveScreenshot(setup_.screenshotFile)) {
    out.error = setup_.screenshotFile + ": the screenshot could not be written";
  }
  out.report.wallMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
  return out;
}

}  // namespace

GameOutcome playGame(const GameSetup& setup, std::vector<SimAction>* played,
                     const GameHooks* hooks) {
  Session session(setup, played, hooks);
  GameOutcome out;
  out.error = session.startUp();
  if (!out.ok()) return out;
  return session.play(setup.seed);
}

BatchResult playSeeds(const GameSetup& setup, uint64_t first, int count, int jobs,
                      const GamesEnded& ended) {
  // One start-up here; every game is a fork of this process as it stands after it.
  Session session(setup, nullptr, nullptr);
  if (std::string error = session.startUp(); !error.empty()) {
    BatchResult refused;
    refused.error = error;
    return refused;
  }
  return runSeeds(
      first, count, jobs, [&session](uint64_t seed) { return session.play(seed); }, ended);
}

bool loadLevelText(const std::string& path, std::string& text, std::string& error) {
  if (!readWholeFile(path, text, error)) return false;
  const game::LevelLoad load = game::parseLevelFile(text, path);
  if (!load.config) {
    error = load.error;
    return false;
  }
  return true;
}

}  // namespace sim
