// The editor driven as a player drives it: touches on its buttons, its palette and its board,
// headless, with the game's own sprite sheets.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/PlaySceneFixture.h"
#include "editor/BoardView.h"
#include "editor/DraftFile.h"
#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "editor/OpenLevelLayer.h"
#include "editor/Palette.h"
#include "editor/PlayTest.h"
#include "editor/SimProcess.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "game/app/PlayScene.h"
#include "game/level/FailLayer.h"
#include "game/level/ProgressLayer.h"

namespace editor {
namespace {

using game::BallType;

// Builds on the play scene's fixture because a test play leaves the editor for the real play scene
// and comes back. The session is one shared object, so whatever a test leaves in it would reach
// the next one without the reset in SetUp.
class EditorSceneTest : public playtest::PlaySceneTest {
 protected:
  // The base goes first, as dir_ must exist before the folder is named under it. The session is
  // reset before the editor scene is created, so the scene opens on a fresh draft.
  void SetUp() override {
    PlaySceneTest::SetUp();
    folder_ = dir_.path() / "made";
    session().reset(folder_.string());
    eng::Director::getInstance().runWithScene(EditorScene::createScene());
    step();
  }

  static EditorSession& session() { return EditorSession::get(); }
  // Looked up anew at each call, since the scene changes during a test. It is null while another
  // scene runs, which the play test uses to wait for the return.
  static EditorScene* editor() { return findIn<EditorScene>(running()); }
  static BoardView* board() { return editor() ? editor()->getBoardView() : nullptr; }

  // A failed ASSERT leaves this helper but not the test that called it, so the test's later checks
  // still run.
  void press(const std::string& button) {
    ASSERT_NE(editor(), nullptr);
    eng::MenuItemSprite* item = editor()->getButton(button);
    ASSERT_NE(item, nullptr) << button;
    tap(item);
    step();
  }
  // Palette buttons are named by position, "palette 0" onwards, so the entry's name is first
  // turned into its index. Tests thus survive a reordering of the palette, and a misspelt name
  // fails with its text.
  void choose(const std::string& entry) {
    const auto& entries = paletteEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].name == entry) return press("palette " + std::to_string(i));
    }
    FAIL() << "no palette entry " << entry;
  }
  void touchCell(Spot s) {
    driver_.tap(board()->pointOf(s));
    step();
  }
  // Reads the board now open in the session, so a call after an edit, an undo or a change of game
  // type sees the current draft.
  const Board& rows() const { return session().draft().board(session().boardIndex()); }
  std::string status() const { return editor()->getStatusLabel()->getString(); }

  std::filesystem::path folder_;
};

// A ball's number here is ten times its colour: yellow, colour 2, is 20 and blue, colour 4, is 40.
// The special ball has a number of its own, 81.
TEST_F(EditorSceneTest, TouchesPlaceEraseAndStrokesUndoAsOneStep) {
  choose("yellow ball (colour 2)");
  touchCell({3, 0});
  EXPECT_EQ(rows().number({3, 0}), 20);
  choose("line clearer");
  touchCell({4, 1});
  EXPECT_EQ(rows().number({4, 1}), 81);

  // A drag paints every cell it crosses, and takes one undo.
  choose("blue ball (colour 4)");
  // The touch goes down on column 0 and moves once onto each of columns 1 to 5. Column 3 already
  // holds the yellow ball, so the undo below must bring back 20 there and 0 in column 0, not just
  // clear the stroke.
  driver_.touchBegan(board()->pointOf({0, 0}));
  for (int c = 1; c <= 5; ++c) driver_.touchMoved(board()->pointOf({c, 0}));
  driver_.touchEnded(board()->pointOf({5, 0}));
  step();
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(rows().number({c, 0}), 40) << c;

  press("Undo");
  EXPECT_EQ(rows().number({0, 0}), 0);
  EXPECT_EQ(rows().number({3, 0}), 20) << "the stroke went back as a whole";
  EXPECT_EQ(rows().number({4, 1}), 81);
  press("Redo");
  EXPECT_EQ(rows().number({3, 0}), 40);

  choose("eraser");
  touchCell({4, 1});
  EXPECT_EQ(rows().number({4, 1}), 0);
  // Overlays need a ball under them.
  choose("cloud");
  // This cell is empty, so the cloud is refused. Cell {2, 0} below holds a blue ball from the
  // redone stroke and takes it.
  touchCell({9, 5});
  EXPECT_NE(status().find("an overlay needs a ball"), std::string::npos) << status();
  touchCell({2, 0});
  EXPECT_EQ(rows().buff({2, 0}), 1);
}

TEST_F(EditorSceneTest, ObjectsArePlacedWholeOrRefusedAndErasedWhole) {
  press("key 0 +");  // the game type after top stars: animals
  ASSERT_EQ(session().draft().mode, game::GameType::Animals);
  // A full top row of eleven balls is the base for the counts below: 11 with no animal, and 11 + 7
  // = 18 with the seven-cell one.
  for (int c = 0; c < 11; ++c)
    session().edit([c](LevelDraft& d) {
      return paint(d.rowBoard, {c, 0}, Brush::ball(10), false);
    });

  choose("animal (seven cells)");
  touchCell({0, 3});  // its ring would stick out past the left wall
  EXPECT_EQ(rows().ballCount(), 11);
  EXPECT_NE(status().find("does not fit"), std::string::npos) << status();

  touchCell({5, 2});
  // Every cell of the object carries the object's number, not just the centre that was touched, so
  // a lookup on any of them finds the animal.
  for (const Spot& s : objectCells(BallType::Animal6, {5, 2}))
    EXPECT_EQ(rows().number(s), ballNumber(BallType::Animal6)) << s.col << "," << s.row;
  EXPECT_EQ(rows().ballCount(), 18);
  EXPECT_EQ(board()->lookCount(), 19u) << "18 balls and one drawing of the animal";

  choose("animal (three cells, pointing down)");
  touchCell({5, 3});  // would cut into the seven-cell animal
  EXPECT_NE(status().find("another object"), std::string::npos) << status();
  EXPECT_EQ(rows().ballCount(), 18);

  // A ball on one cell of the animal takes the whole animal away; so does the eraser.
  choose("red ball (colour 1)");
  touchCell({5, 2});
  // All seven cells go and one red ball comes: 18 - 7 + 1 = 12.
  EXPECT_EQ(rows().ballCount(), 12);
  EXPECT_EQ(rows().number({5, 2}), 10);
  press("Undo");
  choose("eraser");
  // An outer cell of the animal, not its centre. The undo had brought the count back to 18, and
  // erasing takes all seven cells: 18 - 7 = 11.
  touchCell({4, 1});
  EXPECT_EQ(rows().ballCount(), 11);
}

// One board breaks two rules at once, and each finding must name just its own cell. The findings
// are looked up by the rule's text, so rewording a rule means changing it here too.
TEST_F(EditorSceneTest, TheBoardRulesFlagTheCellsTheyFailOn) {
  choose("red ball (colour 1)");
  for (int c = 0; c < 11; ++c) touchCell({c, 0});
  touchCell({4, 4});  // hangs from nothing
  choose("blocker");
  touchCell({7, 0});  // a blocker in the top row
  // Gives null when no finding has this rule, which the end of the test uses to show that a rule
  // holds.
  auto finding = [&](const std::string& rule) -> const DraftFinding* {
    for (const DraftFinding& f : session().findings()) {
      if (f.rule == rule) return &f;
    }
    return nullptr;
  };
  const DraftFinding* loose = finding("nothing drops on the first shot");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->cells, (std::vector<DraftCell>{{0, {4, 4}}}));
  EXPECT_EQ(loose->weight, levelrules::Weight::Fault);
  const DraftFinding* top = finding("the top two rows, or a root's ring, hold plain balls only");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->cells, (std::vector<DraftCell>{{0, {7, 0}}}));
  const std::vector<std::string> lines = editor()->findingLines();
  ASSERT_FALSE(lines.empty());
  // rfind from position 0 can match only at the start, so this is a prefix test: the line opens
  // with the weight, then the rule.
  EXPECT_EQ(lines[0].rfind("Fault - nothing drops on the first shot", 0), 0u) << lines[0];

  // On a rescue board the cells are the cluster's: a ball outside the walls of its room.
  press("key 0 +");
  press("key 0 +");
  ASSERT_EQ(session().draft().mode, game::GameType::Rescue);
  choose("green ball (colour 3)");
  // The column runs unbroken down to the row before the root's, so the balls hang together and
  // nothing drops. Its far end at row 14 is the one cell outside the room.
  for (int r = 14; r < kRootRow; ++r) touchCell({5, r});
  const DraftFinding* room = finding("each cluster hangs from one root in its room");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->cells, (std::vector<DraftCell>{{0, {5, 14}}}));
  const DraftFinding* drops = finding("nothing drops on the first shot");
  // The message reads through the pointer, but it is built only if the check fails, and then the
  // pointer is not null.
  EXPECT_EQ(drops, nullptr) << drops->problem << "\n" << levelText(session().draft());
}

// The saved file serves three checks: it equals the draft's text, it reads back to the same draft,
// and the simulator can play it.
TEST_F(EditorSceneTest, SaveThenOpenGivesTheSameFileAndASavedFilePlaysInTheSimulator) {
  choose("red ball (colour 1)");
  for (int c = 2; c < 9; ++c) touchCell({c, 0});
  choose("green ball (colour 3)");
  for (int c = 3; c < 8; ++c) touchCell({c, 1});
  press("key 1 -");  // two colours
  press("Save");
  const std::filesystem::path saved = folder_ / "my-level-1.txt";
  ASSERT_TRUE(std::filesystem::exists(saved)) << status();
  const std::string bytes = gametest::readFileBytes(saved);
  EXPECT_EQ(bytes, levelText(session().draft()));

  press("New");
  // The board must be empty before opening, or the comparison after it would pass without anything
  // having been read.
  EXPECT_EQ(session().draft().rowBoard.ballCount(), 0);
  press("Open");
  auto* open = findIn<OpenLevelLayer>(editor());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->getFiles(), (std::vector<std::string>{"my-level-1.txt"}));
  // The pop-up does not take a choice while it is still locked, so the test waits before choosing.
  waitUnlocked(open);
  open->choose("my-level-1.txt");
  step(30);
  EXPECT_EQ(levelText(session().draft()), bytes);
  EXPECT_FALSE(session().unsaved());

  // A broken file is refused with its reason, and the level stays.
  gametest::ScratchDir::writeTo(folder_ / "broken.txt", R"({"gamemode": 1, "Limit": 5})");
  // The text is well-formed JSON, so it is refused for its content, not its syntax. The draft is
  // compared afterwards to show that a failed open changes nothing.
  EXPECT_FALSE(session().open((folder_ / "broken.txt").string()));
  EXPECT_NE(session().status().find("broken.txt"), std::string::npos) << session().status();
  EXPECT_EQ(levelText(session().draft()), bytes);

  SimProcess sim;
  ASSERT_TRUE(sim.start(std::string(LUM_BINARY_DIR) + "/bin/lumarids-sim",
                        {"--level-file", saved.string(), "--bot", "greedy", "--resources",
                         std::string(LUM_BINARY_DIR) + "/res"}));
  // The simulator runs as a process of its own. Its state is polled every 20 milliseconds until it
  // ends, and only then are its result and output read.
  while (sim.running()) {
    sim.poll();
    ::usleep(20000);
  }
  ASSERT_TRUE(sim.succeeded()) << sim.error();
  // The two keys are matched as one piece of text, so they must stand side by side in the output,
  // without spaces.
  EXPECT_NE(sim.output().find("\"gamemode\":1,\"result\":\"won\""), std::string::npos)
      << sim.output().substr(0, 300);
}

// A threshold's − and + move it by 100 under 5,000, 500 under 20,000 and 1,000 above, and
// one press back always undoes one press on.
TEST_F(EditorSceneTest, StarThresholdsStepByMoreAsTheyGrow) {
  // Each case starts at `from`, goes up, comes back and goes down once more. At a border the two
  // directions differ: from 5000 a press up adds 500, but a press down takes 100, giving 4900.
  // That is why 4900 + 100 = 5000 can be undone by one press.
  struct Case {
    int32_t from, up, down;
  };
  for (const Case& c :
       {Case{100, 200, 0}, Case{4900, 5000, 4800}, Case{5000, 5500, 4900},
        Case{19500, 20000, 19000}, Case{20000, 21000, 19500}, Case{150000, 151000, 149000}}) {
    // Sets the threshold directly, so a case does not depend on the presses of the one before.
    session().edit([&](LevelDraft& d) {
      d.score[1] = c.from;
      return EditResult{true, {}};
    });
    press("key 5 +");
    EXPECT_EQ(session().draft().score[1], c.up) << c.from;
    press("key 5 -");
    EXPECT_EQ(session().draft().score[1], c.from) << c.from;
    press("key 5 -");
    EXPECT_EQ(session().draft().score[1], c.down) << c.from;
  }
}

TEST_F(EditorSceneTest, DesktopShortcutsUndoRedoSaveAndOpen) {
  // The first flag is shift and the second is control.
  const eng::KeyModifiers ctrl{false, true}, ctrlShift{true, true};
  auto key = [&](eng::KeyCode k, eng::KeyModifiers mods) {
    driver_.keyPressed(k, mods);
    driver_.keyReleased(k, mods);
    step();
  };
  choose("red ball (colour 1)");
  touchCell({0, 0});
  touchCell({1, 0});
  key(eng::KeyCode::Z, {});  // a letter alone is no shortcut
  EXPECT_EQ(rows().ballCount(), 2);

  struct Step {
    eng::KeyCode key;
    eng::KeyModifiers mods;
    int balls;
  };
  // From two balls: undo to 1, undo to 0, redo with Y to 1, redo with shift and Z to 2, undo to 1.
  // Both redo shortcuts are used in one run over the same history.
  for (const Step& s : {Step{eng::KeyCode::Z, ctrl, 1}, Step{eng::KeyCode::Z, ctrl, 0},
                        Step{eng::KeyCode::Y, ctrl, 1}, Step{eng::KeyCode::Z, ctrlShift, 2},
                        Step{eng::KeyCode::Z, ctrl, 1}}) {
    key(s.key, s.mods);
    EXPECT_EQ(rows().ballCount(), s.balls);
  }

  key(eng::KeyCode::S, ctrl);
  const std::filesystem::path saved = folder_ / "my-level-1.txt";
  ASSERT_TRUE(std::filesystem::exists(saved)) << status();
  EXPECT_FALSE(session().unsaved());

  key(eng::KeyCode::O, ctrl);
  auto* open = findIn<OpenLevelLayer>(editor());
  ASSERT_NE(open, nullptr);
  key(eng::KeyCode::O, ctrl);
  int layers = 0;
  // findIn returns a single layer and could not show a second one, so the editor's children are
  // counted by type.
  for (eng::Node* child : editor()->getChildren())
    layers += dynamic_cast<OpenLevelLayer*>(child) != nullptr;
  EXPECT_EQ(layers, 1) << "no second pop-up over the first";
  // Escape closes the pop-up and leaves the editor as it was.
  waitUnlocked(open);
  // The release alone is sent, as that is what closes the pop-up. The steps after it give the
  // closing time to finish.
  driver_.keyReleased(eng::KeyCode::Back);
  step(60);
  EXPECT_EQ(findIn<OpenLevelLayer>(editor()), nullptr);
  ASSERT_NE(editor(), nullptr) << "still in the editor";
}

TEST_F(EditorSceneTest, PlayOpensTheRealPlaySceneAndComesBackToTheEditor) {
  // Kept to show that the settings directory differs during the test play and is the same again
  // afterwards.
  const std::string before = eng::SettingsStore::getInstance().getDirectory();
  // Colours 1 and 2 in turn along the top row: one shot clears nothing.
  for (int c = 0; c < 11; ++c) {
    choose(c % 2 ? "yellow ball (colour 2)" : "red ball (colour 1)");
    touchCell({c, 0});
  }
  // With a limit of one, the single miss below ends the level, so the test need not play on.
  session().edit([](LevelDraft& d) {
    d.limit = 1;
    d.colours = 2;
    return EditResult{true, {}};
  });
  const std::string made = levelText(session().draft());
  press("Play");
  step(2);
  ASSERT_NE(playScene(), nullptr);
  EXPECT_TRUE(inPlayTest());
  EXPECT_NE(eng::SettingsStore::getInstance().getDirectory(), before)
      << "a test play keeps the player's progress out of it";
  EXPECT_EQ(data().getCurLevel(), kPlayTestLevel);

  // The shot misses; the offer of more shots is declined; the fail card closes to the map,
  // which is the editor now.
  waitForShooter();
  shootAt(cellOnScreen(2, 1));
  // Either pop-up may come first, so the wait ends on both. If the fail card comes straight away,
  // the offer's branch is skipped.
  ASSERT_TRUE(driver_.stepUntil(
      [] { return popup<game::FailLayer>() != nullptr || popup<game::ProgressLayer>() != nullptr; },
      3000));
  if (auto* offer = popup<game::ProgressLayer>()) {
    waitUnlocked(offer);
    tap(offer->getCloseItem());
    ASSERT_TRUE(driver_.stepUntil([] { return popup<game::FailLayer>() != nullptr; }, 1200));
  }
  // Looked up after the branch, because the card may not have existed until the offer was
  // declined.
  auto* fail = popup<game::FailLayer>();
  waitUnlocked(fail);
  tap(fail->getCloseItem());
  ASSERT_TRUE(driver_.stepUntil([] { return editor() != nullptr; }, 600));
  EXPECT_FALSE(inPlayTest());
  EXPECT_EQ(eng::SettingsStore::getInstance().getDirectory(), before);
  // Comparing the whole text covers the limit, the colours and every ball in one check.
  EXPECT_EQ(levelText(session().draft()), made) << "the editor finds its level as it was";
}

}  // namespace
}  // namespace editor
