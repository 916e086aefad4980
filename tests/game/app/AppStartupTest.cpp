/*
 * Runs the application's start-up and life-cycle calls in-process against the recording host,
 * sound and settings of AppTest. Each start() builds a fresh application object, while the
 * director, data manager and settings store are singletons that carry state between two starts.
 * Tests that imitate a second launch therefore reset those by hand before they call start() again.
 * The last test goes through the host entry point instead and checks which application object is
 * the current one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/TextureKeyDefault.h"
#include "game/app/AppOwner.h"
#include "game/app/SplashScene.h"
#include "game/bridge/CommonInfo.h"
#include "game/ui/MapScene.h"
#include "game/ui/SceneFactory.h"

namespace game {
namespace {

using apptest::AppTest;
using apptest::HeadlessApp;

class AppStartup : public AppTest {
 protected:
  bool start(float width = 1080, float height = 1920) {
    // On a second call the new object is constructed before the assignment destroys the old one,
    // so for a moment both exist.
    app_ = std::make_unique<HeadlessApp>(width, height);
    return app_->applicationDidFinishLaunching();
  }
  std::unique_ptr<HeadlessApp> app_;
};

TEST_F(AppStartup, StartUpSetsUpTheDisplayResourcesBridgesAndRunsTheSplash) {
  host_->commonInfo = R"({"userid":"phone"})";
  // Blanked before the start, so the "phone" checked below can only have come from the host's
  // answer during start-up.
  tarn::CommonInfo::shared() = {};
  ASSERT_TRUE(start(720, 1280));

  auto& director = eng::Director::getInstance();
  // 720x1280 keeps the normal design size but takes the half-size resources, hence "xhdpi" and a
  // scale of 768 / 1536 = 0.5.
  EXPECT_EQ(director.getView().getDesignResolutionSize(), eng::Size(1536, 2048));
  EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 0.5f);
  EXPECT_EQ(eng::FileUtils::getInstance().getSearchPaths(), searchPathsFor("xhdpi"));
  EXPECT_EQ(app_->getDisplayPlan().resourceDirectory, "xhdpi");

  EXPECT_EQ(eng::TextureCache::getInstance().getPackedTextureKey(), eng::defaultTextureKey());
  const eng::ArmatureFileInfo* armature =
      eng::ArmatureDataStore::getInstance().getFileInfo("hengxiao fenkaixin");
  ASSERT_NE(armature, nullptr);
  EXPECT_EQ(armature->description, "hengxiao fenkaixin.ExportJson");

  // The host information first, then the ads bridge lays out the banner.
  const std::vector<std::string> calls = host_->take();
  // SetUp emptied the host's record, so these two calls are all that start-up made. The second is
  // matched by its beginning only, as rfind with position 0 is a prefix test; the layout numbers
  // after it are left open.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "getCommonInfo");
  EXPECT_EQ(calls[1].rfind("setViewInfo 1 ", 0), 0u) << calls[1];
  EXPECT_EQ(tarn::CommonInfo::shared().userId, "phone");

  ASSERT_NE(director.getRunningScene(), nullptr);
  EXPECT_NE(SplashScene::findIn(director.getRunningScene()), nullptr);

  // The pop-ups can change to the map from now on.
  eng::RefPtr<eng::Scene> map = SceneFactory::create(SceneType::Map);
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->getName(), MapScene::kSceneName);
}

TEST_F(AppStartup, FirstLaunchGivesCoinsAndClearsBoostersLaterLaunchesWriteNothing) {
  // Counts left over from before the first-launch mark was written are cleared too.
  eng::SettingsStore::getInstance().setIntegerForKey("TOOL_TYPE_2", 5);
  ASSERT_TRUE(start());
  EXPECT_EQ(data().getCurCoin(), 200);
  for (int t = 0; t <= 3; ++t) {
    EXPECT_EQ(data().getToolCount(static_cast<ToolType>(t)), 0) << "booster " << t;
    // The count alone would not prove a write, since a missing key could also read as 0; hasKey
    // shows that the zero was stored.
    EXPECT_TRUE(eng::SettingsStore::getInstance().hasKey("TOOL_TYPE_" + std::to_string(t)));
  }

  // These values differ from the first-launch ones (200 coins, no boosters), so a second round of
  // defaults would show up below. The -1 checks that a negative count survives a restart as it is.
  data().setCurCoin(35);
  data().setToolCount(ToolType::Bomb, 2);
  data().setToolCount(ToolType::AimLine, -1);
  // The same folder that SetUp chose, with the store reset: the values checked after the second
  // start must have come back from what was saved there.
  useSettingsFolder(dir_.str() + "/settings");  // the next start of the game
  eng::Director::getInstance().reset();
  ASSERT_TRUE(start());
  EXPECT_EQ(data().getCurCoin(), 35);
  EXPECT_EQ(data().getToolCount(ToolType::Bomb), 2);
  EXPECT_EQ(data().getToolCount(ToolType::AimLine), -1);
  EXPECT_EQ(data().getToolCount(ToolType::Color), 0);
}

TEST_F(AppStartup, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
  ASSERT_TRUE(start());
  auto& director = eng::Director::getInstance();
  // Counted after the start, so that only calls made by the two life-cycle methods can change the
  // number.
  const int music = static_cast<int>(sound_.calls.size());
  app_->applicationDidEnterBackground();
  EXPECT_FALSE(director.isAnimating());
  app_->applicationWillEnterForeground();
  EXPECT_TRUE(director.isAnimating());
  EXPECT_EQ(static_cast<int>(sound_.calls.size()), music) << "music is left alone";
}

TEST_F(AppStartup, UnwritableSettingsFolderKeepsTheGamePlayableAndLogsOnce) {
  // A folder cannot be made under a plain file, even by root.
  dir_.write("blocker", "not a folder");
  // Capturing begins before the folder is set, so a warning given as early as that is counted too.
  gametest::LogCapture log;
  useSettingsFolder((dir_.path() / "blocker" / "settings").string());
  ASSERT_TRUE(start());
  // Nothing can be saved here, yet the coins still add up within the run: 200 + 5 = 205.
  EXPECT_EQ(data().getCurCoin(), 200);
  data().giveCurCoins(5);
  EXPECT_EQ(data().getCurCoin(), 205);

  // The splash runs through to the map.
  driver_.stepSeconds(1.3);
  // The logo's time is over after the 1.3 seconds; this extra frame leaves room for the scene
  // change.
  driver_.step();
  ASSERT_NE(eng::Director::getInstance().getRunningScene(), nullptr);
  EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), MapScene::kSceneName);
  app_->applicationWillTerminate();  // the flush at exit fails quietly too

  // Counted after applicationWillTerminate, so a repeated warning from the flush at exit would
  // make it 2.
  int warnings = 0;
  for (const auto& line : log.lines())
    if (line.message.find("settings cannot be saved") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AppStartup, HostEntryPointLogsOnceAndANewerApplicationReplacesTheOlder) {
  // The "main" line is logged at Debug level, so the level is lowered before the entry point runs
  // and put back to Info at the end.
  eng::Log::setLevel(eng::LogLevel::Debug);
  gametest::LogCapture log;
  AppDelegate& first = hostEntryPoint();
  EXPECT_EQ(getAppDelegate(), &first);
  EXPECT_EQ(eng::Application::getInstance(), &first);
  ASSERT_EQ(log.withTag("main").size(), 1u);
  EXPECT_EQ(log.withTag("main")[0].level, eng::LogLevel::Debug);

  AppConfig config;
  config.window.width = 750;
  // From here on `first` must not be used: the new application has replaced the object it refers
  // to.
  AppDelegate& second = hostEntryPoint(config);
  EXPECT_EQ(getAppDelegate(), &second);
  EXPECT_EQ(second.getConfig().window.width, 750);
  EXPECT_EQ(eng::Application::getInstance(), &second) << "the older one is gone, not the newer";
  setAppDelegate(nullptr);
  EXPECT_EQ(eng::Application::getInstance(), nullptr);
  eng::Log::setLevel(eng::LogLevel::Info);
}

}  // namespace
}  // namespace game
