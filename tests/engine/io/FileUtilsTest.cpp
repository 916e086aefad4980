/*
 * Checks how file names are resolved and read. Each test works on a small tree of files in
 * temporary folders, sets the search paths and compares the full path or the content it gets back.
 * The resource root and the search paths live in one shared instance, so they are put back after
 * every test. A name that leads to no file resolves to an empty string, and reading it gives empty
 * data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/support/TestFolders.h"

namespace fs = std::filesystem;
using eng::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root.path().empty());
    // Taken before a test changes the paths, so that TearDown can restore them.
    savedPaths = files.getSearchPaths();
    // Two folders hold a ball.png with different text, so the content alone tells which one was
    // picked.
    test::writeFile(root / "xxhdpi/ball.png", "xxhdpi ball");
    test::writeFile(root / "xxhdpi/packedTexture/sheet.plist", "packed sheet");
    test::writeFile(root / "res/ball.png", "res ball");
    test::writeFile(root / "res/only_res.png", "only in res");
    test::writeFile(root / "levels/level7.txt", "level seven");
    test::writeFile(root / "fonts/FLEXO-BLACK.OTF", "font");
    test::writeFile(elsewhere / "abs/extra.png", "absolute search path");
    // A folder with a file's name, to show that being present is not enough to be found.
    fs::create_directories(root / "effect/folder.png");
    files.setResourceRoot(root.path());
  }
  void TearDown() override {
    // An empty root takes the override away, so later tests don't resolve names against this
    // test's folder.
    files.setResourceRoot("");
    files.setSearchPaths(savedPaths);
  }

  test::TempFolder root, elsewhere;
  FileUtils& files = FileUtils::getInstance();
  std::vector<std::string> savedPaths;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
  // Here ball.png is in the first and the last path, and the first wins. only_res.png is missed by
  // three paths before the fourth has it.
  files.setSearchPaths({"xxhdpi", "xxhdpi/packedTexture", "levels", "res"});
  EXPECT_EQ(files.fullPathForFilename("ball.png"), root / "xxhdpi/ball.png");
  EXPECT_EQ(files.fullPathForFilename("sheet.plist"), root / "xxhdpi/packedTexture/sheet.plist");
  EXPECT_EQ(files.fullPathForFilename("only_res.png"), root / "res/only_res.png");
  EXPECT_EQ(files.getStringFromFile("level7.txt"), "level seven");

  // The same name was resolved a moment ago with the other order, so an answer remembered from
  // then would fail here.
  files.setSearchPaths({"res", "xxhdpi"});
  EXPECT_EQ(files.fullPathForFilename("ball.png"), root / "res/ball.png");
  EXPECT_EQ(files.getStringFromFile("ball.png"), "res ball");

  // An added path goes to the end of the list. Being absolute, it is used as it stands and not
  // joined to the root.
  files.addSearchPath(elsewhere / "abs");
  EXPECT_EQ(files.getSearchPaths().back(), elsewhere / "abs");
  EXPECT_EQ(files.fullPathForFilename("extra.png"), elsewhere / "abs/extra.png");
}

TEST_F(FileUtilsTest, NamesWithFoldersAbsoluteNamesAndTheRootItself) {
  files.setSearchPaths({"xxhdpi", "res"});
  // The expected path also gives the expected answer on existence: empty means the file must not
  // be found.
  struct Case {
    std::string name, expected;
  };
  const Case cases[] = {
      {"packedTexture/sheet.plist", root / "xxhdpi/packedTexture/sheet.plist"},
      {"fonts/FLEXO-BLACK.OTF", root / "fonts/FLEXO-BLACK.OTF"},  // under the root itself
      {"levels/level7.txt", root / "levels/level7.txt"},
      {elsewhere / "abs/extra.png", elsewhere / "abs/extra.png"},
      {elsewhere / "abs/missing.png", ""},
      {"level7.txt", ""},         // its folder is not a search path
      {"effect/folder.png", ""},  // a folder is not a file
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files.fullPathForFilename(c.name), c.expected);
    EXPECT_EQ(files.isFileExist(c.name), !c.expected.empty());
  }
}

TEST_F(FileUtilsTest, MissingFileReadsEmptyWithOneLogLine) {
  files.setSearchPaths({"res"});
  test::LogCapture log;
  EXPECT_EQ(files.getStringFromFile("nothing.png"), "");
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_NE(log.warnings()[0].message.find("nothing.png"), std::string::npos);

  log.clear();
  // Each failed read logs a line of its own, for a searched name as well as for an absolute one,
  // so two reads make two warnings.
  EXPECT_TRUE(files.getDataFromFile("nothing.plist").empty());
  EXPECT_TRUE(files.getDataFromFile(elsewhere / "gone.bin").empty());
  EXPECT_EQ(log.warnings().size(), 2u);

  // Starts filled to show that a failed read clears the caller's string and doesn't leave old
  // content in it.
  std::string out = "stale";
  EXPECT_FALSE(FileUtils::readFile(root / "effect/folder.png", out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
  // The length is given because the text holds zero bytes and would otherwise end at the first.
  // The line-end bytes in it would also show any text-mode conversion.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  test::writeFile(root / "res/raw.png", bytes);
  std::string big(300000, 'x');
  // A different last byte makes a lost or repeated tail visible in a file of this size.
  big[299999] = 'y';
  test::writeFile(root / "res/big.bin", big);
  test::writeFile(root / "res/empty.txt", "");
  files.setSearchPaths({"res"});

  std::vector<uint8_t> data = files.getDataFromFile("raw.png");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  EXPECT_EQ(files.getStringFromFile("big.bin"), big);

  test::LogCapture log;
  EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
  EXPECT_TRUE(log.warnings().empty());  // an empty file is there, not missing
}

TEST_F(FileUtilsTest, ResourceRootOverrideThenEnvironmentThenExecutable) {
  files.setSearchPaths({"res"});
  {
    test::ScopedEnv env("LUM_RESOURCES", elsewhere.path());
    EXPECT_EQ(files.getResourceRoot(), root.path());  // the override beats the environment
    // Clearing the override lets the environment variable through while it is still set.
    files.setResourceRoot("");
    EXPECT_EQ(files.getResourceRoot(), elsewhere.path());
    // The search path is still the relative "res", and it now has to be looked up below the other
    // root.
    test::writeFile(elsewhere / "res/ball.png", "elsewhere ball");
    EXPECT_EQ(files.getStringFromFile("ball.png"), "elsewhere ball");
  }
  // Relative search paths follow the root, whenever it is changed.
  files.setResourceRoot(root.path());
  EXPECT_EQ(files.getStringFromFile("ball.png"), "res ball");

  // With the variable unset and no override, the folder is worked out from where the executable
  // lies.
  test::ScopedEnv noEnv("LUM_RESOURCES", std::nullopt);
  files.setResourceRoot("");
  // The tests run from <build>/bin; the build writes resources to <build>/res.
  EXPECT_EQ(fs::weakly_canonical(FileUtils::executableDirectory()),
            fs::weakly_canonical(std::string(LUM_BINARY_DIR) + "/bin"));
  EXPECT_EQ(fs::weakly_canonical(files.getResourceRoot()),
            fs::weakly_canonical(std::string(LUM_BINARY_DIR) + "/res"));
}

}  // namespace
