/*
 * Checks that registering an armature by name only notes its files, that creating one loads it,
 * and that the play and index calls accept a null or a plain node. The fixture points the shared
 * file utilities at the engine tests' armature data and at a scratch directory that holds a
 * generated picture. The search paths, armature store and sprite and texture caches are shared by
 * the whole process, so set-up and tear-down clear or restore them to keep one test's
 * registrations out of the next.
 */
#include "game/ui/ArmatureHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../engine/EngineFixture.h"
#include "GameTestSupport.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/support/TestPictures.h"

using game::ArmatureHelper;

namespace {

class ArmatureHelperTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Saved before the paths are replaced, so that tear-down can put back exactly what was there.
    saved_ = files_.getSearchPaths();
    // The "ball" armature of the engine tests, with its picture made here.
    files_.setSearchPaths(
        {(std::filesystem::path(LUM_TEST_DATA_DIR).parent_path() / "engine/armature/data").string(),
         dir_.str()});
    ASSERT_TRUE(test::writePng((dir_.path() / "ball0.png").string(), 64, 16,
                               {{0, 0, 64, 16, {255, 255, 255, 255}}}));
    // Starts from an empty store, so a later isRegistered("ball") can only be the result of the
    // call under test.
    store_.clear();
  }
  void TearDown() override {
    store_.clear();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    files_.setSearchPaths(saved_);
    EngineTest::TearDown();
  }

  gametest::ScratchDir dir_;
  eng::FileUtils& files_ = eng::FileUtils::getInstance();
  eng::ArmatureDataStore& store_ = eng::ArmatureDataStore::getInstance();
  std::vector<std::string> saved_;
};

TEST_F(ArmatureHelperTest, PreAddFileRegistersTheThreeFilesOfTheNameOnly) {
  gametest::LogCapture log;
  ArmatureHelper::preAddFile("hengxiao fenkaixin");
  const eng::ArmatureFileInfo* info = store_.getFileInfo("hengxiao fenkaixin");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->image, "hengxiao fenkaixin0.png");
  EXPECT_EQ(info->spriteSheet, "hengxiao fenkaixin0.plist");
  EXPECT_EQ(info->description, "hengxiao fenkaixin.ExportJson");
  EXPECT_TRUE(log.lines().empty()) << "nothing is read yet";

  ArmatureHelper::preAddFile("ball");
  // The files of "ball" do exist here, so the missing frame shows that registering loads nothing;
  // createAmature is what brings the same frame in.
  EXPECT_FALSE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("ball_body.png"));
}

TEST_F(ArmatureHelperTest, CreateAmatureGivesANamedArmaturePlayingNothing) {
  eng::Armature* a = ArmatureHelper::createAmature("ball");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(store_.isRegistered("ball"));
  EXPECT_EQ(a->getName(), "ball");
  EXPECT_TRUE(a->isLoaded());
  EXPECT_EQ(a->getBoneCount(), 3u);
  EXPECT_TRUE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("ball_body.png"));
  scene->addChild(a);
  // Ten frames in a running scene would reveal a movement that starts by itself.
  driver.step(10);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_EQ(a->getAnimation()->getCurrentMovementIndex(), -1);
  ArmatureHelper::playWithIndex(a, 1);  // the caller starts it
  driver.step();
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(a), 1);

  eng::Node* plain = eng::Node::create();
  ArmatureHelper::playWithIndex(plain, 1);
  ArmatureHelper::playWithIndex(nullptr, 1);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(plain), -1);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(nullptr), -1);
}

// Missing data gives an unloaded armature instead of null, so callers can still attach it and find
// it by name; playing it has no effect and its index stays -1.
TEST_F(ArmatureHelperTest, ArmatureWithoutFilesIsStillANamedNode) {
  eng::Armature* a = ArmatureHelper::createAmature("LD");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getName(), "LD");
  EXPECT_FALSE(a->isLoaded());
  ArmatureHelper::playWithIndex(a, 0);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(a), -1);
}

}  // namespace
