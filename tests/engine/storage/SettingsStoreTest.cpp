/*
 * Exercises the process-wide SettingsStore through real files in a temporary folder, and its text
 * format directly. Most tests follow one path: set values, which rewrites the settings file, then
 * drop everything in memory, load the file again and compare. Others alter the file or block its
 * path between those steps and check the values, the single warning and the copy kept aside.
 * Because the store is a singleton, the fixture has to reset it before choosing a folder and again
 * after each test. The two SettingsFormat tests need no store: they seal text with a matching
 * checksum and hand it straight to the parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "engine/storage/SettingsFormat.h"
#include "engine/storage/SettingsStore.h"
#include "engine/support/TestFolders.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// Sorted because directory order is unspecified and a test compares two of these lists. The
// error_code form makes a folder that cannot be opened give an empty list instead of an exception.
std::vector<std::string> backupsIn(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos) {
      out.push_back(e.path().string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The store outlives each fixture, so a folder, a listener or values set by one test would reach
// the next without the resets in SetUp and TearDown.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs against paths built
    // from an empty folder name.
    ASSERT_FALSE(tmp.path().empty());
    store.reset();
    store.setDirectory(dir);
  }
  void TearDown() override { store.reset(); }

  // A fresh start of the game: nothing in memory, everything read from the file.
  void reload() {
    // The reset has to come first: it forgets the values and also the folder, which is why
    // setDirectory follows it each time.
    store.reset();
    store.setDirectory(dir);
  }
  std::string filePath() const { return dir + "/" + SettingsStore::kFileName; }

  // Must stay above safeDefault and dir: members are initialised in declaration order and both
  // build their paths from it.
  test::TempFolder tmp;
  // Whatever a test does, the real user folder stays out of reach.
  test::ScopedEnv safeDefault{"LUM_DATA_DIR", tmp / "default"};
  std::string dir = tmp / "data";
  SettingsStore& store = SettingsStore::getInstance();
};

// The reads themselves trigger the load, so the folder exists afterwards, but a default that was
// handed out is not stored: hasKey stays false and no file appears.
TEST_F(SettingsStoreTest, AbsentKeysGiveDefaultsAndReadsWriteNothing) {
  EXPECT_TRUE(store.getBoolForKey("fLaunch", true));
  EXPECT_FALSE(store.getBoolForKey("fLaunch"));
  EXPECT_EQ(store.getIntegerForKey("CurLevel", 1), 1);
  EXPECT_EQ(store.getIntegerForKey("COIN"), 0);
  EXPECT_FLOAT_EQ(store.getFloatForKey("bHeight", 2.5f), 2.5f);
  EXPECT_DOUBLE_EQ(store.getDoubleForKey("d", -4.25), -4.25);
  EXPECT_EQ(store.getStringForKey("s", "none"), "none");
  EXPECT_FALSE(store.hasKey("COIN"));
  EXPECT_TRUE(fs::is_directory(dir));  // the folder is made on load
  EXPECT_FALSE(fs::exists(filePath()));
}

// The values sit at the edges of their types, so a lossy text form would show. A float can need 9
// significant digits and a double 17 to come back bit for bit; 4.9e-324 is the smallest positive
// double.
TEST_F(SettingsStoreTest, EveryTypeSurvivesARestart) {
  const float tenth = 0.1f;
  store.setBoolForKey("IsSoundOn", false);
  store.setBoolForKey("IsMusicOn", true);
  store.setIntegerForKey("COIN", 200);
  store.setIntegerForKey("min", INT_MIN);
  store.setIntegerForKey("max", INT_MAX);
  store.setFloatForKey("bHeight", tenth);
  store.setDoubleForKey("third", 1.0 / 3.0);
  store.setDoubleForKey("tiny", 4.9e-324);
  store.setDoubleForKey("inf", -INFINITY);
  store.setStringForKey("name", "Level 7 \xC3\xA9t\xC3\xA9");
  store.setStringForKey("empty", "");
  store.setIntegerForKey("gone", 5);
  store.removeKey("gone");

  reload();
  EXPECT_FALSE(store.getBoolForKey("IsSoundOn", true));
  EXPECT_TRUE(store.getBoolForKey("IsMusicOn", false));
  EXPECT_EQ(store.getIntegerForKey("COIN"), 200);
  EXPECT_EQ(store.getIntegerForKey("min"), INT_MIN);
  EXPECT_EQ(store.getIntegerForKey("max"), INT_MAX);
  EXPECT_EQ(store.getFloatForKey("bHeight"), tenth);  // bit-exact, not just close
  EXPECT_EQ(store.getDoubleForKey("third"), 1.0 / 3.0);
  EXPECT_EQ(store.getDoubleForKey("tiny"), 4.9e-324);
  EXPECT_EQ(store.getDoubleForKey("inf"), -INFINITY);
  EXPECT_EQ(store.getStringForKey("name"), "Level 7 \xC3\xA9t\xC3\xA9");
  // An empty string is a stored value, distinct from an absent key: the default "x" must not
  // replace it.
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getStringForKey("empty", "x"), "");
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_EQ(store.getIntegerForKey("gone", -1), -1);
  EXPECT_FALSE(fs::exists(filePath() + ".tmp"));
  EXPECT_TRUE(backupsIn(dir).empty());
}

// A scratch store skips the syncs only: every set still replaces the whole file.
TEST_F(SettingsStoreTest, UnsyncedWritesStillReachTheFileWhole) {
  store.setSyncWrites(false);
  store.setIntegerForKey("COIN", 150);
  store.setStringForKey("lastStartDate", "20261223");
  EXPECT_FALSE(fs::exists(filePath() + ".tmp"));
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 150);
  EXPECT_EQ(store.getStringForKey("lastStartDate"), "20261223");
}

// The browser's host copies the folder out after each write: it must see the new file whole,
// and hear of nothing that failed.
TEST_F(SettingsStoreTest, TheWriteListenerHearsOfEachCompletedWrite) {
  std::vector<std::string> seen;
  // The listener reads the file at the moment it is called, so each copy in seen proves that the
  // new content was already in place under the final name.
  store.setWriteListener([&] { seen.push_back(test::readFile(filePath())); });
  store.setIntegerForKey("COIN", 150);
  store.removeKey("COIN");
  store.removeKey("COIN");  // nothing to remove: nothing written
  // Two calls for three operations: the set and the first removal. The count is asserted because
  // the next lines index seen.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("\nCOIN=150\n"), std::string::npos) << seen[0];
  EXPECT_EQ(seen[1].find("COIN="), std::string::npos) << seen[1];

  fs::create_directories(filePath() + ".tmp/blocker");  // the next write fails
  test::LogCapture log;
  store.setIntegerForKey("COIN", 3);
  EXPECT_EQ(seen.size(), 2u);
  fs::remove_all(filePath() + ".tmp");
  store.reset();  // forgets the listener too
  // With the blocker gone this write can succeed, so a count still at 2 can come only from the
  // forgotten listener, not from another failed write.
  store.setDirectory(dir);
  store.setIntegerForKey("COIN", 4);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SettingsStoreTest, OverwritingAKeyKeepsOnlyTheLastValue) {
  store.setIntegerForKey("LevelState7", 1);
  store.setIntegerForKey("LevelState7", 4);
  reload();
  EXPECT_EQ(store.getIntegerForKey("LevelState7"), 4);
}

// Each text is stored as a string and then read as every type. A number must take up the whole
// text and fit its type, otherwise the caller's default comes back.
TEST_F(SettingsStoreTest, TextThatDoesNotReadAsTheTypeGivesTheDefault) {
  struct Case {
    const char* stored;
    bool asBool;      // default true; the read value when it parses
    int asInt;        // default -1
    double asDouble;  // default -1
  };
  // "3.5" is a double but no integer, so asInt is -1. 99999999999 is above INT_MAX and -2147483649
  // is one below INT_MIN, so both read as doubles only. 1e999 overflows a double too and gives -1
  // everywhere. With a default of true, asBool is false only for the text "false".
  const Case cases[] = {
      {"true", true, -1, -1},
      {"false", false, -1, -1},
      {"1", true, 1, 1},
      {"yes", true, -1, -1},
      {"", true, -1, -1},
      {"12abc", true, -1, -1},
      {" 12", true, -1, -1},
      {"3.5", true, -1, 3.5},
      {"99999999999", true, -1, 99999999999.0},
      {"-2147483649", true, -1, -2147483649.0},
      {"1e999", true, -1, -1},
      {"-7", true, -7, -7},
      {"0x10", true, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    store.setStringForKey("k", c.stored);
    EXPECT_EQ(store.getBoolForKey("k", true), c.asBool);
    EXPECT_EQ(store.getIntegerForKey("k", -1), c.asInt);
    EXPECT_EQ(store.getDoubleForKey("k", -1), c.asDouble);
    // The expected double is narrowed to float first, since 99999999999 has no exact float.
    EXPECT_EQ(store.getFloatForKey("k", -1.f), static_cast<float>(c.asDouble));
    EXPECT_EQ(store.getStringForKey("k"), c.stored);
  }
  // "1" reads as the integer 1 but not as a boolean: booleans are "true"/"false" only.
  store.setStringForKey("k", "1");
  EXPECT_FALSE(store.getBoolForKey("k", false));
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesStayOneEntryEach) {
  // Each pair aims at something the line format uses itself: the = separator, the backslash, line
  // ends, control bytes, an empty key, text that already looks like an escape, and text that looks
  // like the checksum and header lines. The explicit lengths 8 and 4 keep the embedded zero bytes,
  // which would otherwise end the strings.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"a=b", "c=d"},
      {"back\\slash", "ends with \\"},
      {"two\nlines", "line1\nline2\r\n"},
      {std::string("nul\0byte", 8), std::string("\0\x01\x7f\t", 4)},
      {"", "empty key"},
      {"\\x41", "\\n is not a newline"},
      {"crc32 00000000", "LUMARIDS SETTINGS 1"},
  };
  for (const auto& [k, v] : entries) store.setStringForKey(k, v);
  reload();
  for (const auto& [k, v] : entries) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(store.hasKey(k));
    EXPECT_EQ(store.getStringForKey(k, "?"), v);
  }
  // Header, one line per entry, checksum: nothing spilled onto extra lines.
  std::string content = test::readFile(filePath());
  // Seven entries plus the header and the checksum line make nine newlines; a raw newline from
  // "two\nlines" would raise the count.
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'),
            static_cast<long>(entries.size() + 2));
  EXPECT_TRUE(backupsIn(dir).empty());
}

// One way to spoil a file: apply takes the intact content and returns what is written in its
// place. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

class SettingsStoreDamageTest : public SettingsStoreTest,
                                public ::testing::WithParamInterface<Damage> {};

// Damage to one place loses the whole file, not just the entry hit: both keys must be gone, while
// the damaged bytes survive unchanged in the backup that the warning names.
TEST_P(SettingsStoreDamageTest, DamagedFileGivesDefaultsAndIsKeptAside) {
  store.setIntegerForKey("COIN", 200);
  store.setStringForKey("name", "value");
  const std::string damaged = GetParam().apply(test::readFile(filePath()));
  test::writeFile(filePath(), damaged);

  test::LogCapture log;
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 0);
  EXPECT_FALSE(store.hasKey("name"));

  auto warnings = log.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].message.find("damaged"), std::string::npos) << warnings[0].message;
  auto backups = backupsIn(dir);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(warnings[0].message.find(backups[0]), std::string::npos) << warnings[0].message;
  EXPECT_EQ(test::readFile(backups[0]), damaged);

  // The next set starts a sound file and leaves the backup alone.
  store.setIntegerForKey("COIN", 5);
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 5);
  // The same list as before shows that loading the sound file made no second backup.
  EXPECT_EQ(backupsIn(dir), backups);
  EXPECT_EQ(test::readFile(backups[0]), damaged);
}

// Flips the lowest bit, so the length stays the same and the byte is sure to differ. The position
// must lie inside the string.
std::string flipByte(const std::string& s, size_t at) {
  std::string out = s;
  out[at] ^= 0x01;
  return out;
}

// The offsets rest on the layout: the header text is 19 bytes, so substr(19) begins at its
// newline, and 25 bytes keep the header line plus five bytes of the first entry. Flipping the
// first byte of "200" gives "300", still a valid number, so only the checksum can tell. The byte
// at size - 2 is the last checksum character, just before the final newline.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreDamageTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::string&) { return std::string("\x89PNG garbage\n\x01"); }},
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"CutBeforeChecksum",
               [](const std::string& s) { return s.substr(0, s.rfind("crc32")); }},
        Damage{"CutInsideChecksum", [](const std::string& s) { return s.substr(0, s.size() - 3); }},
        Damage{"CutInsideEntry", [](const std::string& s) { return s.substr(0, 25); }},
        Damage{"FlippedValueByte", [](const std::string& s) { return flipByte(s, s.find("200")); }},
        Damage{"FlippedChecksum", [](const std::string& s) { return flipByte(s, s.size() - 2); }},
        Damage{"OtherHeader",
               [](const std::string& s) { return "OTHER GAME SETTINGS 1" + s.substr(19); }},
        Damage{"VersionZero",
               [](const std::string& s) { return "LUMARIDS SETTINGS 0" + s.substr(19); }},
        Damage{"VersionNotANumber",
               [](const std::string& s) { return "LUMARIDS SETTINGS 2b" + s.substr(19); }},
        Damage{"BareCarriageReturns",
               [](const std::string& s) {
                 // Without a single newline left, the whole file is one line.
                 std::string out = s;
                 std::replace(out.begin(), out.end(), '\n', '\r');
                 return out;
               }},
        Damage{"BytesAfterChecksum", [](const std::string& s) { return s + "COIN=999\n"; }},
        Damage{"ZeroFilled", [](const std::string& s) { return std::string(s.size(), '\0'); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFormat, CorrectlySummedFileWithBadEntriesIsStillDamaged) {
  namespace format = eng::settings_format;
  // seal adds a checksum that matches, so the parser's refusal must come from the entries
  // themselves.
  const std::string header = std::string(format::kHeader) + "\n";
  std::map<std::string, std::string> values;
  std::string problem;
  ASSERT_EQ(format::parse(format::seal(header + "COIN=1\n"), values, problem),
            format::Verdict::Intact)
      << problem;
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"COIN", "1"}}));

  for (const char* entries :
       {"no separator\n", "bad\\escape=1\n", "cut=\\x4\n", "raw=tab\there\n", "\n"}) {
    SCOPED_TRACE(entries);
    EXPECT_EQ(format::parse(format::seal(header + entries), values, problem),
              format::Verdict::Damaged);
    // values still holds COIN from the intact parse above when the loop starts, so this also shows
    // that a damaged result clears the caller's map.
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(problem.empty());
  }
}

TEST(SettingsFormat, RepeatedKeyKeepsItsLastValue) {
  namespace format = eng::settings_format;
  std::map<std::string, std::string> values;
  std::string problem;
  // The repeated key is not damage: dup=1 is read first and dup=3 then replaces it.
  EXPECT_EQ(format::parse(format::seal(std::string(format::kHeader) + "\ndup=1\nb=2\ndup=3\n"),
                          values, problem),
            format::Verdict::Intact);
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"b", "2"}, {"dup", "3"}}));
}

// Only the physical line ends are converted. The "\r\n" inside the value is stored escaped, so it
// must come back unchanged, and the checksum must still match after the conversion.
TEST_F(SettingsStoreTest, FileWithWindowsLineEndsLoadsWhole) {
  store.setIntegerForKey("COIN", 200);
  store.setStringForKey("name", "two\r\nlines");
  std::string crlf;
  for (char c : test::readFile(filePath()))
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  test::writeFile(filePath(), crlf);

  test::LogCapture log;
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 200);
  EXPECT_EQ(store.getStringForKey("name"), "two\r\nlines");
  EXPECT_TRUE(log.warnings().empty());
  EXPECT_TRUE(backupsIn(dir).empty());
}

TEST_F(SettingsStoreTest, NewerVersionsFileIsReadAndNeverWritten) {
  // Much here would be damage under version 1: a line without =, and more text after the checksum
  // line. For a newer version the readable entries are taken anyway, the later COIN=250 wins over
  // 200, and the last line is dropped because no newline ends it.
  const std::string newer =
      "LUMARIDS SETTINGS 2\r\n"
      "COIN=200\n"
      "@section levels\n"
      "LEVEL_3=2\n"
      "COIN=250\n"
      "crc32 0123abcd\n"
      "cut short=";
  test::writeFile(filePath(), newer);

  test::LogCapture log;
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 250);
  EXPECT_EQ(store.getIntegerForKey("LEVEL_3"), 2);
  EXPECT_FALSE(store.hasKey("cut short"));
  // The session goes on in memory; the file stays as the newer version left it.
  store.setIntegerForKey("COIN", 5);
  store.flush();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 5);
  EXPECT_EQ(test::readFile(filePath()), newer);
  EXPECT_TRUE(backupsIn(dir).empty());
  auto warnings = log.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].message.find("newer version"), std::string::npos) << warnings[0].message;
  EXPECT_NE(warnings[0].message.find("LUMARIDS SETTINGS 2"), std::string::npos);

  // The 5 lived in memory only, so a restart brings back the file's 250.
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 250);
}

// The folder is moved aside with its contents, which frees the path for the regular file that the
// next set writes.
TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideToo) {
  // A folder where the file should be cannot be read as settings.
  fs::create_directories(filePath());
  test::writeFile(filePath() + "/inside", "keep me");
  test::LogCapture log;
  reload();
  EXPECT_EQ(log.warnings().size(), 1u);
  auto backups = backupsIn(dir);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(test::readFile(backups[0] + "/inside"), "keep me");
  store.setIntegerForKey("COIN", 3);
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 3);
}

// The two loads follow each other at once, so backup names must differ even then. Their sorted
// order need not be the order of damage, hence the sort of the contents.
TEST_F(SettingsStoreTest, RepeatedDamageNeverReplacesAnEarlierBackup) {
  test::writeFile(filePath(), "first damage");
  reload();
  test::writeFile(filePath(), "second damage");
  reload();
  auto backups = backupsIn(dir);
  ASSERT_EQ(backups.size(), 2u);
  std::vector<std::string> contents = {test::readFile(backups[0]), test::readFile(backups[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
  // Running as root defeats permissions, but nothing can make a folder under a plain file.
  test::writeFile(tmp / "plain", "a file, not a folder");
  // Capturing begins before the folder changes, so the single warning expected below covers the
  // load, three sets, a flush and a removal together.
  test::LogCapture log;
  store.reset();
  store.setDirectory(tmp / "plain/lumarids");
  store.setIntegerForKey("COIN", 200);
  store.setBoolForKey("IsSoundOn", false);
  store.setStringForKey("s", "kept");
  store.flush();
  store.removeKey("s");

  EXPECT_EQ(store.getIntegerForKey("COIN"), 200);
  EXPECT_FALSE(store.getBoolForKey("IsSoundOn", true));
  EXPECT_FALSE(store.hasKey("s"));
  EXPECT_EQ(log.warnings().size(), 1u);
  EXPECT_EQ(test::readFile(tmp / "plain"), "a file, not a folder");
}

TEST_F(SettingsStoreTest, WriteFailureAfterAGoodStartLogsOnce) {
  store.setIntegerForKey("COIN", 1);
  // The folder turns into something that cannot hold the temporary file.
  fs::create_directories(filePath() + ".tmp/blocker");
  test::LogCapture log;
  // Four failed writes, one warning; memory still follows each set up to 5.
  for (int i = 2; i <= 5; ++i) store.setIntegerForKey("COIN", i);
  EXPECT_EQ(store.getIntegerForKey("COIN"), 5);
  EXPECT_EQ(log.warnings().size(), 1u);
  // The obstacle goes before the reload, so finding 1 also shows that reset does not write the
  // unsaved 5 out late.
  fs::remove_all(filePath() + ".tmp");
  reload();
  EXPECT_EQ(store.getIntegerForKey("COIN"), 1);  // the last good file is intact
}

// An explicit folder comes first, then LUM_DATA_DIR as it stands, then XDG_DATA_HOME and HOME with
// their subfolders added. An empty LUM_DATA_DIR or a relative XDG_DATA_HOME counts as not set and
// the choice moves on.
TEST_F(SettingsStoreTest, FolderChoiceFollowsTheOrder) {
  struct Case {
    const char* name;
    bool explicitDir;
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;
  };
  const std::string t = tmp.path();
  const Case cases[] = {
      {"explicit wins", true, t + "/env", t + "/xdg", t + "/home", t + "/explicit"},
      {"LUM_DATA_DIR", false, t + "/env", t + "/xdg", t + "/home", t + "/env"},
      {"XDG_DATA_HOME", false, std::nullopt, t + "/xdg", t + "/home", t + "/xdg/lumarids"},
      {"empty LUM_DATA_DIR", false, "", t + "/xdg", t + "/home", t + "/xdg/lumarids"},
      {"relative XDG ignored", false, std::nullopt, "rel", t + "/home",
       t + "/home/.local/share/lumarids"},
      {"HOME", false, std::nullopt, std::nullopt, t + "/home", t + "/home/.local/share/lumarids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedEnv a("LUM_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    // Drops the folder chosen in SetUp or by the previous case; without this the environment would
    // not be consulted. The variables must already be in place, as the set below makes the store
    // pick its folder.
    store.reset();
    if (c.explicitDir) store.setDirectory(t + "/explicit");
    store.setIntegerForKey("COIN", 9);
    EXPECT_EQ(store.getDirectory(), c.expected);
    EXPECT_EQ(store.getFilePath(), c.expected + "/settings.txt");
    EXPECT_TRUE(fs::is_regular_file(c.expected + "/settings.txt"));
  }
}

// Four threads write 20 keys each, 80 in all and none shared. Every set replaces the whole file,
// so an update lost between threads would show as -1 after the reload.
TEST_F(SettingsStoreTest, CallsFromOtherThreadsDoNotBreakIt) {
  constexpr int kThreads = 4, kKeys = 20;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int k = 0; k < kKeys; ++k) {
        std::string key = "t" + std::to_string(t) + "k" + std::to_string(k);
        store.setIntegerForKey(key, k);
        store.getIntegerForKey(key);
      }
    });
  }
  for (auto& th : threads) th.join();
  reload();
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeys; ++k) {
      EXPECT_EQ(store.getIntegerForKey("t" + std::to_string(t) + "k" + std::to_string(k), -1), k);
    }
  }
}

}  // namespace
