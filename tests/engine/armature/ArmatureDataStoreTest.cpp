// Registering armatures by name, reading descriptions lazily through the search paths, and
// reporting missing or malformed ones once, by file name.

#include "engine/armature/ArmatureDataStore.h"

#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/support/TestFolders.h"

using namespace eng;

namespace {

// Points the shared file lookup at the armature data folder and a temporary folder for the length
// of one test. Both the store and the file utilities are singletons, so whatever a test leaves in
// them would carry over to the next; set-up and tear-down therefore empty the store, and tear-down
// puts the old search paths back.
class ArmatureDataStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = files.getSearchPaths();
    files.setSearchPaths({armatureDataDir().string(), dir.path()});
    store.clear();
  }
  void TearDown() override {
    store.clear();
    files.setSearchPaths(savedPaths_);
  }

  // Files written here land in the temporary folder, which is on the search path, so the store
  // finds them by bare name.
  void write(const std::string& name, const std::string& text) {
    test::writeFile(dir / name, text);
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& line : log.warnings()) out.push_back(line.message);
    return out;
  }

  test::TempFolder dir;
  test::LogCapture log;
  FileUtils& files = FileUtils::getInstance();
  ArmatureDataStore& store = ArmatureDataStore::getInstance();
  std::vector<std::string> savedPaths_;
};

TEST_F(ArmatureDataStoreTest, RegistersTheThreeFilesByNameWithoutReadingThem) {
  store.addArmature("hengxiao fenkaixin");
  ASSERT_TRUE(store.isRegistered("hengxiao fenkaixin"));
  const ArmatureFileInfo* info = store.getFileInfo("hengxiao fenkaixin");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->image, "hengxiao fenkaixin0.png");
  EXPECT_EQ(info->spriteSheet, "hengxiao fenkaixin0.plist");
  EXPECT_EQ(info->description, "hengxiao fenkaixin.ExportJson");
  EXPECT_TRUE(log.warnings().empty())
      << "registering reads nothing, so a missing file is not noticed";

  // The name comes from the description file without folder or extension, so this entry is "LD"
  // and the "x0" of the image plays no part.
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
  // Compares the pointers, not the contents: a second read would give equal data at another
  // address.
  EXPECT_EQ(store.getArmatureData("ball"), first);

  // Registering the same files again, as every armature creation does, keeps the data.
  store.addArmature("ball");
  EXPECT_EQ(store.getArmatureData("ball"), first);
  // Other files replace the entry; the data already handed out stays valid.
  store.addArmatureFileInfo("other0.png", "other0.plist", "ball.ExportJson");
  const auto second = store.getArmatureData("ball");
  ASSERT_NE(second, nullptr);
  // The first result is still held here, so the new data cannot happen to take its address.
  EXPECT_NE(second, first);
  EXPECT_EQ(first->bones.size(), 3u);

  store.removeArmature("ball");
  EXPECT_FALSE(store.isRegistered("ball"));
  EXPECT_TRUE(log.warnings().empty());
}

TEST_F(ArmatureDataStoreTest, MissingOrMalformedDescriptionsAreReportedOnceByFileName) {
  // Valid JSON, but the opacity is above the limit of 255. The next file is not JSON at all, and
  // "nowhere" has no file.
  write("cracked.ExportJson", R"({"bones": [{"name": "b", "opacity": 999}]})");
  write("garbled.ExportJson", "\x89PNG not a description");
  for (const char* name : {"cracked", "garbled", "nowhere"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so the single expected warning belongs to this one.
    log.clear();
    store.addArmature(name);
    EXPECT_EQ(store.getArmatureData(name), nullptr);
    // The second request must fail quietly, as the count of one line below shows.
    EXPECT_EQ(store.getArmatureData(name), nullptr);
    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(lines[0].rfind(std::string(name) + ".ExportJson: ", 0), 0u) << lines[0];
    if (std::string(name) == "nowhere") {
      EXPECT_NE(lines[0].find("not found"), std::string::npos);
    }
  }

  log.clear();
  EXPECT_EQ(store.getArmatureData("never registered"), nullptr);
  EXPECT_EQ(store.getArmatureData("never registered"), nullptr);
  const auto lines = warnings();
  ASSERT_EQ(lines.size(), 1u);
  // With no file to name, the message quotes the armature's name instead.
  EXPECT_NE(lines[0].find("\"never registered\""), std::string::npos);

  // A refused file is not read again until the armature is registered anew.
  write("cracked.ExportJson", R"({"bones": [{"name": "b"}]})");
  // The file is readable by now, but the earlier failure is remembered.
  EXPECT_EQ(store.getArmatureData("cracked"), nullptr);
  // Removing comes first because registering the same files again keeps the existing entry.
  store.removeArmature("cracked");
  store.addArmature("cracked");
  ASSERT_NE(store.getArmatureData("cracked"), nullptr);
  EXPECT_EQ(store.getArmatureData("cracked")->bones[0].name, "b");
}

}  // namespace
