// Whole frames of the level editor with a full board: 30 rows of every cell filled, a mix of
// plain colours, special balls and overlays, in the editor scene the desktop game shows, with
// the game's display set-up for a 1080 × 1920 portrait window or the picture of a 1920 × 1080
// landscape one (the first argument: 0 portrait, 1 landscape).
//
// BM_EditorStill*     a frame with nothing changing
// BM_EditorPainting*  a drag of the pencil crossing one more cell every frame, each cell
//                     taking another look (the edit, the board rules, the board's redraw)
// BM_EditorScrolling* the board scrolled a quarter row every frame, up and down
// BM_EditorEstimate   the bot's estimate of a level, end to end (seconds; its games run in
//                     the simulator's worker processes, so it takes the machine's cores)
//
// ...None draws nothing (the editor's own work), ...Software draws with the software
// renderer, ...Accelerated with a window's accelerated renderer and waits for it (needs a
// display: scripts/bench-editor.sh runs it under Xvfb). The accelerated ones count the CPU
// time of every thread: under Xvfb the "accelerated" renderer is a software rasteriser
// working in threads of its own, so the wall time of a frame depends on the cores free.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/BoardView.h"
#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "editor/Estimate.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "support/DrawStage.h"
#include "support/PlayResources.h"

namespace {

using benchsupport::Draw;
using benchsupport::DrawStage;
using editor::Board;
using editor::Spot;

constexpr int kRows = 30;
constexpr float kDt = 1.0f / 60;

struct Window {
  int width, height;
};
// A portrait window, and the 3:4 picture a 1920 × 1080 landscape window shows.
constexpr Window kWindows[] = {{1080, 1920}, {810, 1080}};

// What a cell of the full board holds in pass `pass` of the pencil: mostly plain colours,
// every seventh cell a special ball, every ninth plain one under an overlay.
struct Cell {
  int32_t number, buff;
};
Cell cellFor(Spot s, int pass) {
  static constexpr int32_t kSpecials[] = {101, 81, 91, 111, 121, 131, 141, 151, 161, 221, 22, 53};
  const int i = s.row * 11 + s.col + pass * 5;
  if (i % 7 == 3) return {kSpecials[(i / 7) % std::size(kSpecials)], 0};
  return {10 * (1 + (s.col + 2 * s.row + pass) % 5), i % 9 == 4 ? 1 + (i / 9) % 4 : 0};
}

// The full board, made in the editor's session.
void fillBoard(editor::EditorSession& session) {
  session.edit([](editor::LevelDraft& d) {
    d.colours = 5;
    d.rowBoard.ensureRows(kRows);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < Board::rowWidth(r); ++c) {
        const Cell cell = cellFor({c, r}, 0);
        d.rowBoard.set({c, r}, cell.number, cell.buff);
      }
    }
    return editor::EditResult{true, {}};
  });
}

class Fixture {
 public:
  // The editor scene of `window` with the level `prepare` makes in the session.
  Fixture(const Window& window, const std::function<void(editor::EditorSession&)>& prepare) {
    // The gear wheels' looks warn that they stand off a real board.
    eng::Log::setLevel(eng::LogLevel::Error);
    eng::Random::global().seed(5);
    dir_ =
        std::filesystem::temp_directory_path() / ("lum_bench_editor_" + std::to_string(::getpid()));
    error =
        benchsupport::preparePlayResources(dir_ / "settings", window.width, window.height, true);
    if (!error.empty()) return;
    auto& director = eng::Director::getInstance();

    auto& session = editor::EditorSession::get();
    session.reset((dir_ / "levels").string());
    prepare(session);
    director.runWithScene(editor::EditorScene::createScene());
    driver.step(2);
    for (eng::Node* child : director.getRunningScene()->getChildren()) {
      if (auto* found = dynamic_cast<editor::EditorScene*>(child)) scene = found;
    }
    if (!scene) {
      error = "no editor scene";
      return;
    }
    // The cells of the rows in view, in the order a zigzag drag crosses them.
    const editor::BoardView* view = scene->getBoardView();
    for (int r = 0; r < kRows; ++r) {
      for (int k = 0; k < Board::rowWidth(r); ++k) {
        const Spot s{r % 2 ? Board::rowWidth(r) - 1 - k : k, r};
        if (view->spotAt(view->pointOf(s)) == s) path.push_back(s);
      }
    }
  }
  ~Fixture() {
    editor::EditorSession::get().reset({});
    benchsupport::releasePlayResources(dir_);
  }

  std::string error;
  editor::EditorScene* scene = nullptr;
  std::vector<Spot> path;
  eng::HeadlessDriver driver;

 private:
  std::filesystem::path dir_;
};

enum class Motion { Still, Painting, Scrolling };

void runFrames(benchmark::State& state, Draw draw, Motion motion) {
  const Window& window = kWindows[state.range(0)];
  Fixture f(window, fillBoard);
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  DrawStage stage(draw, window.width, window.height);
  if (draw != Draw::None && !stage.renderer) {
    state.SkipWithError("no accelerated renderer (run under a display)");
    return;
  }
  eng::Director& director = eng::Director::getInstance();
  director.setRenderer(stage.renderer);
  editor::EditorSession& session = editor::EditorSession::get();
  editor::BoardView* view = f.scene->getBoardView();
  size_t step = 0;
  float scrollDirection = 1;
  if (motion == Motion::Painting) f.driver.touchBegan(view->pointOf(f.path.front()));
  for (auto _ : state) {
    if (motion == Motion::Painting) {
      const Spot s = f.path[++step % f.path.size()];
      const Cell cell = cellFor(s, static_cast<int>(step / f.path.size()) + 1);
      session.setBrush(editor::Brush::ball(cell.number));
      f.driver.touchMoved(view->pointOf(s));
    } else if (motion == Motion::Scrolling) {
      if (view->getScroll() >= view->maxScroll()) scrollDirection = -1;
      if (view->getScroll() <= 0) scrollDirection = 1;
      f.driver.mouseScroll(-scrollDirection / 6);  // a quarter row
    }
    director.mainLoop(kDt);
    stage.finish();
  }
  if (motion == Motion::Painting) f.driver.touchEnded(view->pointOf(f.path.front()));
  director.setRenderer(nullptr);
  state.counters["looks"] = static_cast<double>(view->lookCount());
  if (stage.renderer) {
    state.SetLabel(stage.name());
    state.counters["quads"] = stage.renderer->getLastFrameStats().quads;
    state.counters["draw_calls"] = stage.renderer->getLastFrameStats().drawCalls;
  }
}

// A level for the estimate: a shipped level, at its own Limit or another.
struct EstimateCase {
  int level;
  int limit;  // 0: the level's own
};
// Level 60 as shipped (its Limit holds: one more batch for the suggested Limit), the same
// board at a Limit too tight for the bot (two more: a generous Limit, then the suggested
// one), and a rescue level of long games.
constexpr EstimateCase kEstimateCases[] = {{60, 0}, {60, 40}, {907, 0}};

// From a press of Estimate to its figures and the suggested Limit and Score on the screen,
// the editor's frames running at 60 a second meanwhile.
void BM_EditorEstimate(benchmark::State& state) {
  const EstimateCase c = kEstimateCases[state.range(0)];
  std::string openError;
  Fixture f(kWindows[0], [&](editor::EditorSession& session) {
    const std::string file = eng::FileUtils::getInstance().fullPathForFilename(
        "level" + std::to_string(c.level) + ".txt");
    if (!session.open(file)) openError = session.status();
    if (c.limit > 0)
      session.edit([&](editor::LevelDraft& d) {
        d.limit = c.limit;
        return editor::EditResult{true, {}};
      });
  });
  if (!openError.empty()) f.error = openError;
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  editor::EditorSession& session = editor::EditorSession::get();
  for (auto _ : state) {
    session.setEstimate(nullptr);
    f.driver.tap(f.scene->getButton("Estimate")->getPosition());
    auto next = std::chrono::steady_clock::now();
    while (session.estimate() && !session.estimate()->finished()) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
      f.driver.step();
    }
    f.driver.step();  // the frame that shows the figures
  }
  const editor::Estimate* e = session.estimate();
  if (!e || e->stage() != editor::Estimate::Stage::Done || !e->suggestion()) {
    std::fprintf(stderr, "estimate failed: %s\n", e ? e->error().c_str() : "none asked for");
    state.SkipWithError("the estimate failed");
    return;
  }
  state.counters["batches"] = e->batches();
  state.counters["win_rate"] = e->asGiven()->winRate;
  state.counters["suggested_limit"] = e->suggestion()->limit;
}
BENCHMARK(BM_EditorEstimate)
    ->ArgName("case")
    ->DenseRange(0, static_cast<int>(std::size(kEstimateCases)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

#define EDITOR_BENCH(motion, draw, unit)                  \
  void BM_Editor##motion##draw(benchmark::State& state) { \
    runFrames(state, Draw::draw, Motion::motion);         \
  }                                                       \
  BENCHMARK(BM_Editor##motion##draw)->ArgName("landscape")->DenseRange(0, 1)->Unit(unit)

EDITOR_BENCH(Still, Software, benchmark::kMillisecond);
EDITOR_BENCH(Still, Accelerated, benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
EDITOR_BENCH(Painting, None, benchmark::kMillisecond);
EDITOR_BENCH(Painting, Software, benchmark::kMillisecond);
EDITOR_BENCH(Painting, Accelerated, benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
EDITOR_BENCH(Scrolling, Software, benchmark::kMillisecond);
EDITOR_BENCH(Scrolling, Accelerated, benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
