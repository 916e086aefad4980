/*
 * Runs the game on a desktop from command-line options and turns the outcome into a process exit
 * code. The command entry point splits off the editor's option, parses and checks the rest, then
 * hands over to the run itself, which sets up storage, resources, random seed and host bridge
 * before it asks for the app. Extras such as the splash report, scripted taps and the fake video
 * overlay are per-frame hooks, called in turn from the director's single after-update hook. Their
 * state lives in shared pointers, so copies of a hook keep working on the same data.
 */
#include "DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Window.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppOwner.h"
#include "game/app/GameInfo.h"
#include "game/app/LaunchChecks.h"
#include "game/app/SceneFlow.h"
#include "game/app/SplashScene.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/desktop/DesktopHostBridge.h"
#include "game/bridge/desktop/FakeVideoOverlay.h"

namespace host {
namespace {

constexpr const char* kTag = "desktop";
using Clock = std::chrono::steady_clock;
// Runs after every frame's updates; the director takes one hook, so the run's watchers
// share it.
using FrameHook = std::function<void(float)>;

// Watches for the first frame after the splash has loaded its sheets (the first frame
// that no longer shows it), reports on standard output when that frame has been drawn and
// shown, and ends the run there.
FrameHook exitAfterSplash(game::AppDelegate& app, Clock::time_point started) {
  // Shared by the two hooks below: the update hook fills it in and raises `reportDue`, and the
  // after-present hook prints it and ends the run.
  struct Watch {
    bool sawSplash = false;
    bool reportDue = false;  // the first frame after the splash is on its way to the screen
    int sheets = 0;
    unsigned long frame = 0;
    // Negative until the first update, so a first frame at 0 ms still counts as recorded.
    long long firstFrameMs = -1;
  };
  auto watch = std::make_shared<Watch>();
  auto sinceStart = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  };
  app.setAfterPresentHook([&app, sinceStart, watch] {
    // Presents before the splash has gone pass through here without effect.
    if (!watch->reportDue) return;
    watch->reportDue = false;
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    std::printf(
        "after splash: frame %lu, %lld ms (first frame at %lld ms), sheets %d, textures %zu, "
        "sprite frames %zu, scene %s\n",
        watch->frame, static_cast<long long>(sinceStart()), watch->firstFrameMs, watch->sheets,
        eng::TextureCache::getInstance().getTextureCount(),
        eng::SpriteFrameCache::getInstance().getSpriteFrameCount(),
        scene && !scene->getName().empty() ? scene->getName().c_str() : "-");
    // Pushes the line out now, so a reader on a pipe has it before the app shuts down.
    std::fflush(stdout);
    app.quit();
  });
  return [sinceStart, watch](float) {
    eng::Director& director = eng::Director::getInstance();
    if (watch->firstFrameMs < 0) watch->firstFrameMs = sinceStart();
    if (game::SplashScene* splash = game::SplashScene::findIn(director.getRunningScene())) {
      watch->sawSplash = true;
      // Refreshed on each splash frame, because the splash can no longer be asked once the report
      // is due.
      watch->sheets = splash->getLoadCounter();
      return;
    }
    // A run that never shows the splash gets no report and is not ended from here.
    if (!watch->sawSplash) return;
    // Cleared so that later frames without a splash don't raise the report again.
    watch->sawSplash = false;
    watch->reportDue = true;
    watch->frame = director.getTotalFrames();
  };
}

// Presses and releases at the scripted points once their time has come: the press on the
// frame its time is reached, the release one frame later.
FrameHook scriptedTaps(std::vector<game::ScriptedTap> taps) {
  // Stable, so taps given the same time keep the order they were listed in.
  std::stable_sort(
      taps.begin(), taps.end(),
      [](const game::ScriptedTap& a, const game::ScriptedTap& b) { return a.time < b.time; });
  struct Script {
    std::vector<game::ScriptedTap> taps;
    size_t next = 0;
    bool pressed = false;
  };
  auto script = std::make_shared<Script>();
  script->taps = std::move(taps);
  return [script](float) {
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    if (script->pressed) {
      // Moves on to the next tap only at the release. The return below leaves the next press to a
      // later frame: two taps both set for 1.0 s press on frame n, release on n+1, press on n+2
      // and release on n+3.
      const game::ScriptedTap& tap = script->taps[script->next++];
      events.dispatchTouchEnded(0, {tap.x, tap.y});
      script->pressed = false;
      return;
    }
    if (script->next >= script->taps.size()) return;
    const game::ScriptedTap& tap = script->taps[script->next];
    // The small margin keeps a total that rounding left just under the tap's time from delaying
    // the press by a frame.
    if (eng::Director::getInstance().getTotalTime() + 1e-9 < tap.time) return;
    ENG_LOGI(kTag, "scripted tap at (%.0f, %.0f)", tap.x, tap.y);
    events.dispatchTouchBegan(0, {tap.x, tap.y});
    script->pressed = true;
  };
}

}  // namespace

// Returns the app's own exit code, or 1 if the app ended well but its screenshot was not written.
int runDesktopGame(const game::LaunchOptions& options, const HostFactory& makeHost,
                   const EditorRequest& editor) {
  const Clock::time_point started = Clock::now();

  if (!options.dataDir.empty()) eng::SettingsStore::getInstance().setDirectory(options.dataDir);
  if (!options.resources.empty()) eng::FileUtils::getInstance().setResourceRoot(options.resources);
  // A given seed is used even if it is 0; otherwise the clock supplies one. It is logged so that a
  // run can be repeated with the same seed.
  uint64_t seed =
      options.seed
          ? *options.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  eng::Random::global().seed(seed);
  ENG_LOGI(kTag, "random seed %llu", static_cast<unsigned long long>(seed));

  // Stays null when the caller supplies its own host, which also keeps the fake video overlay off.
  game::DesktopHostBridge* desktopHost = nullptr;
  if (makeHost) {
    game::setHostBridge(makeHost(options));
  } else {
    game::DesktopHostOptions hostOptions;
    hostOptions.fakeAds = options.fakeAds;
    auto host = std::make_unique<game::DesktopHostBridge>(hostOptions);
    // Taken before ownership moves to the bridge; the overlay hook uses it during the run, and the
    // host is released only after that.
    desktopHost = host.get();
    game::setHostBridge(std::move(host));
  }

  game::AppDelegate& app = game::hostEntryPoint(options.app);
  if (options.frames) app.setFrameLimit(options.frames);
  app.setFixedTimeStep(options.fixedStep);
  if (options.level != 0) game::setOpeningLevel(options.level);
  offerEditor(editor);

  std::vector<FrameHook> hooks;
  if (options.exitAfterSplash) hooks.push_back(exitAfterSplash(app, started));
  if (!options.taps.empty()) hooks.push_back(scriptedTaps(options.taps));
  // A fake video shows that it is playing.
  if (desktopHost && options.fakeAds)
    hooks.push_back([desktopHost](float) { game::FakeVideoOverlay::follow(*desktopHost); });
  if (!hooks.empty()) {
    eng::Director::getInstance().setAfterUpdateHook([hooks](float dt) {
      for (const FrameHook& hook : hooks) hook(dt);
    });
  }

  int code = app.run();
  // Checked only after a clean run, so an earlier failure keeps its own code.
  if (code == 0 && !app.screenshotWritten()) {
    std::fprintf(stderr, "the screenshot %s could not be written\n",
                 options.app.screenshotFile.c_str());
    code = 1;
  }
  // Frees the game's objects while the engine still stands; the host goes last.
  game::setAppDelegate(nullptr);
  game::setHostBridge(nullptr);
  return code;
}

// Exit codes: 2 for options that don't parse, 1 for a launch problem, 0 after help, otherwise
// whatever the run returns.
int runDesktopCommand(const std::string& program, const std::vector<std::string>& args,
                      const HostFactory& makeHost) {
  // A copy that can be changed: the editor's option is handled first, and the launch parser gets
  // what is left in it.
  std::vector<std::string> rest = args;
  const EditorRequest editor = takeEditorOption(rest);
  const game::LaunchParse parse = game::parseLaunchOptions(rest);
  if (!parse.ok()) {
    std::fprintf(stderr, "%s: %s\n%s%s", program.c_str(), parse.error.c_str(),
                 game::launchUsage(program).c_str(), editorUsage().c_str());
    return 2;
  }
  if (parse.options.help) {
    std::printf("%s %s\n%s%s", game::kGameTitle, game::versionString(),
                game::launchUsage(program).c_str(), editorUsage().c_str());
    std::fflush(stdout);
    return 0;
  }
  if (const std::string problem = game::launchProblem(parse.options); !problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
    return 1;
  }
  return runDesktopGame(parse.options, makeHost, editor);
}

}  // namespace host
