/*
 * Writes a level journal as text, reads it back through parseJournal and checks what survives.
 * journalText() puts the fixed header before the actions, and sealed() gives a hand-made body a
 * checksum that holds. Damage falls into two groups: a spoiled last line costs that one action and
 * sets tornTail, while a fault before it, or a sealed line with impossible content, leaves
 * read.journal empty and an error that starts with the file name. Expected line numbers rest on
 * the order in everyKind().
 */
#include "game/data/LevelJournal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>


namespace {

using Kind = game::JournalAction::Kind;

game::JournalHeader header() {
  game::JournalHeader h;
  // The damage test searches the header text for "level=12 ", so the two go together: with another
  // level find() returns npos and erase() throws.
  h.level = 12;
  h.levelChecksum = 0x1a2b3c4d;
  h.random = {0x0123456789abcdefULL, 0xfedcba9876543211ULL};
  h.frame = "1080x1920";
  h.design = "1536x2048";
  h.visible = "1152x2048";
  h.scale = "1";
  return h;
}

// One action of every kind, the shot with a direction that prints with nine digits.
std::vector<game::JournalAction> everyKind() {
  // Order matters: frames may repeat (530 twice) but not fall, purchases count 1, 2, and the
  // damage test relies on shot first, swap second and the coin continue at index 6.
  return {
      {.frame = 412, .kind = Kind::Shot, .dx = 0.342020154f, .dy = -0.939692616f},
      {.frame = 530, .kind = Kind::Swap},
      {.frame = 530, .kind = Kind::FreeBooster},
      {.frame = 640, .kind = Kind::Load, .tool = game::ToolType::Fire},
      {.frame = 700, .kind = Kind::Buy, .tool = game::ToolType::Bomb, .price = 80, .purchase = 1},
      {.frame = 915, .kind = Kind::Guide},
      {.frame = 1290, .kind = Kind::ContinueCoins, .price = 100, .purchase = 2},
      {.frame = 1400, .kind = Kind::ContinueVideo},
      {.frame = 1401, .kind = Kind::Shot, .dx = 1e-7f, .dy = 0.99999994f},
  };
}

std::string sealed(const std::string& body) {
  return game::sealedJournalLine(body);
}

std::string journalText(const std::vector<game::JournalAction>& actions) {
  std::string text = game::journalHeaderLine(header());
  for (const auto& a : actions) text += game::journalActionLine(a);
  return text;
}

TEST(LevelJournalTest, EveryActionReadsBackExactly) {
  const game::JournalRead read = game::parseJournal(journalText(everyKind()), "j.txt");
  ASSERT_TRUE(read.journal) << read.error;
  EXPECT_FALSE(read.tornTail);
  const game::JournalHeader& h = read.journal->header;
  EXPECT_EQ(h.level, 12);
  EXPECT_EQ(h.levelChecksum, 0x1a2b3c4du);
  EXPECT_EQ(h.random, header().random);
  EXPECT_TRUE(h.sameLayout(header()));
  EXPECT_EQ(h.frame, "1080x1920");
  EXPECT_EQ(read.journal->actions, everyKind());  // floats bit for bit
  EXPECT_EQ(read.journal->id, game::journalId(header()));
}

TEST(LevelJournalTest, AnUnfinishedLastLineIsLeftOutAndNothingElse) {
  const std::string whole = journalText(everyKind());
  // The final line end sits at size() - 1, so the search starts one before it and finds the end of
  // the line above; the last line starts right after that.
  const size_t lastStart = whole.rfind('\n', whole.size() - 2) + 1;
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut in the middle", whole.substr(0, lastStart + 7)},
      {"cut before its line end", whole.substr(0, whole.size() - 1)},
      {"zeros where the line should be", whole.substr(0, lastStart) + std::string(40, '\0')},
      {"its end on disk, its start not",
       whole.substr(0, lastStart) + std::string(10, 'x') + whole.substr(lastStart + 10)},
  };
  for (const Case& c : cases) {
    const game::JournalRead read = game::parseJournal(c.text, "j.txt");
    ASSERT_TRUE(read.journal) << c.what << ": " << read.error;
    EXPECT_TRUE(read.tornTail) << c.what;
    // Each case spoils the last line only, so eight of the nine actions must come back.
    std::vector<game::JournalAction> kept = everyKind();
    kept.pop_back();
    EXPECT_EQ(read.journal->actions, kept) << c.what;
  }
  // A header alone, cut or not, is still the start of a level.
  const std::string head = game::journalHeaderLine(header());
  EXPECT_TRUE(game::parseJournal(head, "j.txt").journal);
  EXPECT_TRUE(game::parseJournal(head + "41 sh", "j.txt").journal);
}

TEST(LevelJournalTest, DamageAnywhereElseRefusesTheJournalNamingIt) {
  const std::vector<game::JournalAction> actions = everyKind();
  std::string whole = journalText(actions);
  std::string middle = whole;
  middle[middle.find(" swap") + 2] = 'x';  // the checksum no longer holds
  // Lines a later game might write, each with a checksum that holds.
  std::string head = game::journalHeaderLine(header());
  head = head.substr(0, head.find(" ~"));
  std::string v2 = head;
  v2.replace(v2.find("JOURNAL 1"), 9, "JOURNAL 2");
  std::string noLevel = head;
  noLevel.erase(noLevel.find("level=12 "), 9);
  auto backwards = actions;
  std::swap(backwards[0], backwards[1]);
  auto twice = actions;
  twice[6].purchase = 1;

  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "j.txt is empty"},
      {"not a journal", "hello\nworld\n", "damaged header"},
      {"a damaged line in the middle", middle, "damaged line (line 3)"},
      {"frames that go back", journalText(backwards), "goes back in time (line 3)"},
      {"a purchase numbered out of turn", journalText(twice), "purchase 1 out of turn (line 8)"},
      {"another version", sealed(v2), "has version 2, which this game does not know"},
      {"a header without its level", sealed(noLevel), "has no \"level\" in its header"},
      {"an action it does not know", sealed(head) + sealed("90 jump"), "unknown action \"jump\""},
      {"an action with a word missing", sealed(head) + sealed("90 shot 0.5"),
       "damaged \"shot\" line (line 2)"},
  };
  for (const Case& c : cases) {
    const game::JournalRead read = game::parseJournal(c.text, "j.txt");
    EXPECT_FALSE(read.journal) << c.what;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
    // rfind from position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(read.error.rfind("j.txt", 0), 0u) << c.what;
  }
}

}  // namespace
