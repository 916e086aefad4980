// Registering armatures by name, reading descriptions lazily through the search paths, and
// reporting missing or malformed ones once, by file name.

#include "engine/armature/ArmatureDataStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ArmatureFixture.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class ArmatureDataStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lum_armature_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto& files = FileUtils::getInstance();
    savedPaths_ = files.getSearchPaths();
    files.setSearchPaths({armatureDataDir().string(), dir_.string()});
    store.clear();
    Log::setSink([this](LogLevel level, const std::string&, const std::string& msg) {
      if (level >= LogLevel::Warn) lines_.push_back(msg);
    });
  }
  void TearDown() override {
    store.clear();
    Log::setSink({});
    FileUtils::getInstance().setSearchPaths(savedPaths_);
    fs::remove_all(dir_);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  ArmatureDataStore& store = ArmatureDataStore::getInstance();
  fs::path dir_;
  std::vector<std::string> savedPaths_;
  std::vector<std::string> lines_;
};

TEST_F(ArmatureDataStoreTest, RegistersTheThreeFilesByNameWithoutReadingThem) {
  store.addArmature("hengxiao fenkaixin");
  ASSERT_TRUE(store.isRegistered("hengxiao fenkaixin"));
  const ArmatureFileInfo* info = store.getFileInfo("hengxiao fenkaixin");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->image, "hengxiao fenkaixin0.png");
  EXPECT_EQ(info->spriteSheet, "hengxiao fenkaixin0.plist");
  EXPECT_EQ(info->description, "hengxiao fenkaixin.ExportJson");
  EXPECT_TRUE(lines_.empty()) << "registering reads nothing, so a missing file is not noticed";

  store.addArmatureFileInfo("art/x0.png", "art/x0.plist", "art/LD.ExportJson");
  EXPECT_TRUE(store.isRegistered("LD"));
  EXPECT_EQ(store.getFileInfo("LD")->image, "art/x0.png");
  EXPECT_EQ(store.getFileInfo("absent"), nullptr);
}

TEST_F(ArmatureDataStoreTest, ReadsOnFirstUseAndKeepsTheData) {
  store.addArmature("ball");
  const auto first = store.getArmatureData("ball");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, readBallFixture());
  EXPECT_EQ(store.getArmatureData("ball"), first);

  // Registering the same files again, as every armature creation does, keeps the data.
  store.addArmature("ball");
  EXPECT_EQ(store.getArmatureData("ball"), first);
  // Other files replace the entry; the data already handed out stays valid.
  store.addArmatureFileInfo("other0.png", "other0.plist", "ball.ExportJson");
  const auto second = store.getArmatureData("ball");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->bones.size(), 3u);

  store.removeArmature("ball");
  EXPECT_FALSE(store.isRegistered("ball"));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ArmatureDataStoreTest, MissingOrMalformedDescriptionsAreReportedOnceByFileName) {
  write("cracked.ExportJson", R"({"bones": [{"name": "b", "opacity": 999}]})");
  write("garbled.ExportJson", "\x89PNG not a description");
  for (const char* name : {"cracked", "garbled", "nowhere"}) {
    SCOPED_TRACE(name);
    lines_.clear();
    store.addArmature(name);
    EXPECT_EQ(store.getArmatureData(name), nullptr);
    EXPECT_EQ(store.getArmatureData(name), nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].rfind(std::string(name) + ".ExportJson: ", 0), 0u) << lines_[0];
  }
  EXPECT_NE(lines_[0].find("not found"), std::string::npos);

  lines_.clear();
  EXPECT_EQ(store.getArmatureData("never registered"), nullptr);
  EXPECT_EQ(store.getArmatureData("never registered"), nullptr);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("\"never registered\""), std::string::npos);

  // A refused file is not read again until the armature is registered anew.
  write("cracked.ExportJson", R"({"bones": [{"name": "b"}]})");
  EXPECT_EQ(store.getArmatureData("cracked"), nullptr);
  store.removeArmature("cracked");
  store.addArmature("cracked");
  ASSERT_NE(store.getArmatureData("cracked"), nullptr);
  EXPECT_EQ(store.getArmatureData("cracked")->bones[0].name, "b");
}

}  // namespace
