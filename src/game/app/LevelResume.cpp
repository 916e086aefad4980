#include "game/app/LevelResume.h"

#include <chrono>
#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/PlayQuiet.h"
#include "game/app/PlayScene.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/ChessLayout.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFile.h"
#include "game/data/PlayJournal.h"
#include "game/data/SoundOutput.h"
#include "game/level/ProgressLayer.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ToolStock.h"
#include "game/ui/GuideLayer.h"

namespace game {
namespace {

constexpr const char* kTag = "LevelResume";
// After its last action a level comes to rest within this much game time, or the
// replay is given up.
constexpr double kSettleSeconds = 60.0;

class Silence : public SoundOutput {
 public:
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void playEffect(const std::string&, bool, float, float, float) override {}
};

// While it lives the game runs unseen and unheard: no renderer, no sound, a muted host,
// no host hook between frames (the replay is the journal's alone), and store writes left
// unsynced.
class Unseen {
 public:
  Unseen()
      : renderer_(eng::Director::getInstance().getRenderer()),
        sound_(DataManager::getInstance().getSoundOutput()),
        sync_(eng::SettingsStore::getInstance().isSyncWrites()),
        hook_(eng::Director::getInstance().getAfterUpdateHook()) {
    eng::Director::getInstance().setRenderer(nullptr);
    eng::Director::getInstance().setAfterUpdateHook(nullptr);
    DataManager::getInstance().setSoundOutput(&silence_);
    eng::SettingsStore::getInstance().setSyncWrites(false);
    setHostBridgeMuted(true);
  }
  ~Unseen() {
    setHostBridgeMuted(false);
    // Written, not forced to disk: the replay only stored again what the level had stored
    // (its boosters), and any later change is synced as usual.
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    settings.flush();
    settings.setSyncWrites(sync_);
    DataManager::getInstance().setSoundOutput(sound_);
    eng::Director::getInstance().setAfterUpdateHook(hook_);
    eng::Director::getInstance().setRenderer(renderer_);
  }
  Unseen(const Unseen&) = delete;
  Unseen& operator=(const Unseen&) = delete;

 private:
  eng::Renderer* renderer_;
  SoundOutput* sound_;
  bool sync_;
  std::function<void(float)> hook_;
  Silence silence_;
};

template <typename T>
T* childOf(eng::Node* parent) {
  if (!parent) return nullptr;
  for (eng::Node* child : parent->getChildren()) {
    if (auto* hit = dynamic_cast<T*>(child)) return hit;
  }
  return nullptr;
}

// The level's scene as a replay drives it.
class Replay {
 public:
  Replay(const LevelJournal& journal, eng::Scene* scene, unsigned long origin)
      : journal_(journal), scene_(scene), origin_(origin) {}

  // Runs the level to where the player left it; a message when it cannot.
  std::string run();

 private:
  uint64_t frame() const { return eng::Director::getInstance().getTotalFrames() - origin_; }
  bool apply(const JournalAction& a);
  void step();

  const LevelJournal& journal_;
  eng::Scene* scene_;
  unsigned long origin_;
  PlayScene* play_ = nullptr;
  std::unique_ptr<PlayQuiet> quiet_;
};

void Replay::step() {
  eng::Director& director = eng::Director::getInstance();
  director.stepFrame(static_cast<float>(director.getAnimationInterval()));
  if (!play_) {
    play_ = childOf<PlayScene>(scene_);
    if (play_ && play_->getChessBoard() && play_->getShooter()) {
      quiet_ = std::make_unique<PlayQuiet>(play_->getChessBoard()->getChessLayout(),
                                           play_->getShooter(), scene_);
    }
  }
  if (quiet_) quiet_->afterFrame();
}

bool Replay::apply(const JournalAction& a) {
  Shooter* shooter = play_ ? play_->getShooter() : nullptr;
  if (!shooter) return false;
  switch (a.kind) {
    case JournalAction::Kind::Shot:
      return shooter->fireInDirection({a.dx, a.dy});
    case JournalAction::Kind::Swap:
      shooter->changeBall();
      return true;
    case JournalAction::Kind::FreeBooster:
      return shooter->loadFreeBooster();
    case JournalAction::Kind::Load:
      return play_->loadBooster(a.tool);
    case JournalAction::Kind::Buy:
      // Paid for when it was bought (or below, if the store missed it): no coins now.
      ToolStock::add(a.tool, 1);
      return true;
    case JournalAction::Kind::ContinueCoins:
      if (ProgressLayer* offer = childOf<ProgressLayer>(play_)) {
        offer->takeContinue();
        return true;
      }
      return false;
    case JournalAction::Kind::ContinueVideo:
      // The video's end reaches the offer through the host queue, on the next frame, as
      // it did when it was watched.
      if (!childOf<ProgressLayer>(play_)) return false;
      ADHelper::setHasViewRewardInThisLevel(true);
      JniAdAbout::getIntance().watchVedioComplete(true);
      return true;
    case JournalAction::Kind::Guide:
      if (GuideLayer* guide = childOf<GuideLayer>(play_); guide && !guide->getIsLock()) {
        guide->onClose();
        return true;
      }
      return false;
  }
  return false;
}

std::string Replay::run() {
  const std::vector<JournalAction>& actions = journal_.actions;
  const double fps = 1.0 / eng::Director::getInstance().getAnimationInterval();
  const uint64_t last = actions.empty() ? 0 : actions.back().frame;
  const uint64_t limit = last + static_cast<uint64_t>(kSettleSeconds * fps);
  size_t next = 0;
  step();  // the scene takes over
  for (;;) {
    if (!play_ || !quiet_) return "its play scene could not be built";
    for (; next < actions.size() && actions[next].frame <= frame(); ++next) {
      const JournalAction& a = actions[next];
      if (a.frame < frame() || !apply(a)) {
        return "its action on line " + std::to_string(next + 2) + " no longer fits the game";
      }
    }
    const GameState state = play_->getChessBoard()->getChessLayout()->getGameState();
    const bool won = state != GameState::Playing && state != GameState::Failed;
    if (won && next < actions.size()) return "it is won before its last action";
    // A level stopped during its win goes on with the celebration.
    if (next == actions.size() && (won || quiet_->waitsForPlayer())) return {};
    if (frame() >= limit) return "it does not come to rest";
    step();
  }
}

// The problem with `journal` that stops it being resumed, or "".
std::string refusalOf(const LevelJournal& journal) {
  const JournalHeader& h = journal.header;
  if (h.level < DataManager::kFirstLevel || h.level > DataManager::kLastLevel) {
    return "level " + std::to_string(h.level) + " is not one of the game's";
  }
  const LevelLoad load = loadLevelFile(h.level);
  if (!load.config) return load.error;
  if (load.checksum != h.levelChecksum) return levelFileName(h.level) + " has changed since";
  const JournalHeader here = PlayJournal::headerForCurrentLevel();
  if (!h.sameLayout(here)) {
    return "it was laid out for " + h.design + " (visible " + h.visible + ", scale " + h.scale +
           ", " + std::to_string(h.fps) + " fps), not " + here.design + " (visible " +
           here.visible + ", scale " + here.scale + ", " + std::to_string(here.fps) + " fps)";
  }
  return {};
}

void giveUp(const std::string& problem) {
  ENG_LOGW(kTag, "the level in progress cannot be resumed: %s; it starts afresh", problem.c_str());
  PlayJournal::end();
}

}  // namespace

std::optional<LevelJournal> findResumableLevel() {
  if (!PlayJournal::exists()) return std::nullopt;
  JournalRead read = PlayJournal::read();
  std::string problem = read.error;
  if (read.journal && problem.empty()) problem = refusalOf(*read.journal);
  if (problem.empty()) return std::move(read.journal);
  ENG_LOGW(kTag, "the level in progress is given up: %s", problem.c_str());
  PlayJournal::end();
  return std::nullopt;
}

ResumeResult resumeLevel(const LevelJournal& journal) {
  ResumeResult out;
  eng::Director& director = eng::Director::getInstance();
  DataManager& data = DataManager::getInstance();
  // What the host was asked before the replay still reaches it.
  JniAdAbout& bridge = JniAdAbout::getIntance();
  while (bridge.getPendingCount() > 0) bridge.update(0);

  const unsigned long start = director.getTotalFrames();
  const auto began = std::chrono::steady_clock::now();
  eng::Scene* scene = nullptr;
  PlayScene* play = nullptr;
  {
    Unseen unseen;
    data.setCurLevel(journal.header.level);
    data.releaseLevelConfig();
    if (!data.getCurLevelConfig() || data.getCurLevelChecksum() != journal.header.levelChecksum) {
      out.problem = levelFileName(journal.header.level) + " has changed since";
    } else {
      eng::Random::global().setState(journal.header.random);
      scene = PlayScene::createReplayScene();
      if (!scene) {
        out.problem = "its play scene could not be built";
      } else {
        director.replaceScene(scene);
        play = childOf<PlayScene>(scene);
        if (play) play->holdWin(true);
        Replay replay(journal, scene, start);
        out.problem = replay.run();
      }
    }
  }
  out.frames = director.getTotalFrames() - start;

  if (!out.problem.empty()) {
    giveUp(out.problem);
    if (eng::Scene* fresh = PlayScene::createScene()) director.replaceScene(fresh);
    return out;
  }
  PlayJournal::resume(journal, start, play);
  // A purchase recorded but not yet taken from the store (the game stopped in between) is
  // paid now; one already paid is not paid again.
  const int32_t paid = data.getPaidPurchases(journal.id);
  for (const JournalAction& a : journal.actions) {
    if (a.isPurchase() && a.purchase > paid) {
      data.takeCoinsForPurchase(a.price, journal.id, a.purchase);
    }
  }
  data.playMusic(PlayScene::kMusic, true);
  play->holdWin(false);
  out.resumed = true;
  ENG_LOGI(kTag, "level %d resumed: %zu actions over %llu frames, replayed in %.1f ms",
           static_cast<int>(journal.header.level), journal.actions.size(),
           static_cast<unsigned long long>(out.frames),
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
               .count());
  return out;
}

}  // namespace game
