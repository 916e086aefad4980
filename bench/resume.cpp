// Resuming a level 60 shots in: from the Yes of "Continue level N where you left off?" to
// the first drawn frame. The game's real play scene for level 60 on a 1080 × 1920 phone
// frame is played for 60 shots (through the launcher's touches, each fired once the level
// waits for the player, after a pause to aim), its journal kept; each iteration then drops
// the scene, replays the journal headless and draws one frame in software.
//
// BM_Resume/0     shots fired the moment the launcher is ready (the simulator's pace)
// BM_Resume/1500  a player's pace: 1.5 s of aiming before each shot, replayed too
//
// Counters: frames and game_s replayed, x_real_time (game time ÷ replay time), the
// journal's size.
//
// BM_JournalShot  one shot's line appended to the journal and synced to disk

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/LevelResume.h"
#include "game/app/PlayQuiet.h"
#include "game/app/PlayScene.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/ChessLayout.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/shooter/Shooter.h"
#include "support/PlayResources.h"

namespace {

constexpr int kFrameW = 1080, kFrameH = 1920;
constexpr int kLevel = 60;
constexpr int kShots = 60;
constexpr float kDt = 1.0f / 60;
constexpr double kAngles[] = {60, 120, 75, 105, 90, 65, 115, 80, 100, 70};

game::PlayScene* playIn(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<game::PlayScene*>(child)) return found;
  }
  return nullptr;
}

class Fixture {
 public:
  explicit Fixture(double aimSeconds) {
    eng::Log::setLevel(eng::LogLevel::Error);
    eng::Random::global().seed(5);
    dir_ =
        std::filesystem::temp_directory_path() / ("lum_bench_resume_" + std::to_string(::getpid()));
    error = benchsupport::preparePlayResources(dir_ / "settings", kFrameW, kFrameH);
    if (error.empty()) error = playShots(aimSeconds);
    if (!error.empty()) return;
    const game::JournalRead read = game::PlayJournal::read();
    if (!read.journal) {
      error = "no journal: " + read.error;
      return;
    }
    journal = *read.journal;
  }
  ~Fixture() { benchsupport::releasePlayResources(dir_); }

  std::string error;
  game::LevelJournal journal;
  int shots = 0;

 private:
  // Level 60 from its start, `kShots` shots aimed as a player aims them.
  std::string playShots(double aimSeconds) {
    auto& director = eng::Director::getInstance();
    auto& data = game::DataManager::getInstance();
    data.setCurLevel(kLevel);
    if (!data.getCurLevelConfig()) return data.getLevelLoadError();
    director.runWithScene(game::PlayScene::createScene());
    director.mainLoop(kDt);
    game::PlayScene* play = playIn(director.getRunningScene());
    if (!play) return "no play scene";
    game::Shooter* shooter = play->getShooter();
    game::PlayQuiet quiet(play->getChessBoard()->getChessLayout(), shooter,
                          director.getRunningScene());
    auto& events = director.getEventDispatcher();
    const int aimFrames = static_cast<int>(std::lround(aimSeconds * 60));
    for (int limit = 0; shots < kShots && limit < 60 * 60 * 30; ++limit) {
      director.mainLoop(kDt);
      quiet.afterFrame();
      if (!quiet.launcherReady() || !quiet.boardQuiet()) continue;
      for (int i = 0; i < aimFrames; ++i) director.mainLoop(kDt);
      const double rad = kAngles[shots % std::size(kAngles)] * M_PI / 180;
      const eng::Vec2 at =
          shooter->getParent()->convertToWorldSpace(shooter->getPosition()) +
          eng::Vec2(static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))) * 600.f;
      events.dispatchTouchBegan(0, at);
      events.dispatchTouchMoved(0, at);
      events.dispatchTouchEnded(0, at);
      if (play->getChessBoard()->getChessLayout()->getFlyingBall()) ++shots;
      if (!game::PlayJournal::isRecording()) break;  // the level ended
    }
    director.reset();  // as the process is killed: the journal stays
    return {};
  }

  std::filesystem::path dir_;
};

void BM_Resume(benchmark::State& state) {
  Fixture f(static_cast<double>(state.range(0)) / 1000);
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  auto canvas = eng::OffscreenCanvas::create(kFrameW, kFrameH);
  if (!canvas) {
    state.SkipWithError("no software canvas");
    return;
  }
  eng::Director& director = eng::Director::getInstance();
  director.setRenderer(&canvas->getRenderer());
  game::ResumeResult result;
  double replaySeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    director.reset();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    // What the pop-up's Yes sets off, then the picture the player sees first.
    director.runBetweenFrames([&] { result = game::resumeLevel(f.journal); });
    director.stepFrame(kDt);
    replaySeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    director.drawFrame();
    if (!result.resumed) {
      state.SkipWithError(("not resumed: " + result.problem).c_str());
      break;
    }
  }
  director.setRenderer(nullptr);
  const double gameSeconds = static_cast<double>(result.frames) * kDt;
  state.counters["shots"] = f.shots;
  std::error_code ec;
  state.counters["journal_bytes"] =
      static_cast<double>(std::filesystem::file_size(game::PlayJournal::path(), ec));
  state.counters["frames"] = static_cast<double>(result.frames);
  state.counters["game_s"] = gameSeconds;
  state.counters["x_real_time"] =
      replaySeconds > 0 ? gameSeconds * static_cast<double>(state.iterations()) / replaySeconds : 0;
}
BENCHMARK(BM_Resume)->Arg(0)->Arg(1500)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What a shot costs the frame it is fired on: its line appended to the journal and synced.
void BM_JournalShot(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lum_bench_journal_" + std::to_string(::getpid()));
  auto& settings = eng::SettingsStore::getInstance();
  settings.reset();
  settings.setDirectory(dir.string());
  eng::Director::getInstance().reset();
  int dummy = 0;
  game::PlayJournal::begin(game::PlayJournal::headerForCurrentLevel(), &dummy);
  for (auto _ : state) {
    game::PlayJournal::record(
        {.kind = game::JournalAction::Kind::Shot, .dx = 0.342020154f, .dy = 0.939692616f});
  }
  game::PlayJournal::end();
  settings.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_JournalShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
