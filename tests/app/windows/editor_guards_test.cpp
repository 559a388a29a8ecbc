/*
 * Checks the editor's guards around changes of state: a search result list that stays correct
 * after records are renumbered, the question about unapplied panel edits on every way of leaving a
 * record, the question about unsaved changes when quitting, and Undo/Redo from the Edit menu.
 * EditorGuards adds two helpers to the fixture: the name field, and a search that types keywords
 * into Edit4 and clicks Button4. Dialog answers are queued before the action that asks, as in the
 * other editor tests.
 */
#include "app_fixture.h"

#include "app/windows/main_window/main_window.h"
#include "app/windows/special_functions_window.h"
#include "common/text_file.h"

#include <QAction>
#include <QLineEdit>

#include <functional>

namespace app::testing {
namespace {

class EditorGuards : public AppFixture {
 protected:
  QLineEdit* NameField() const { return Find<QLineEdit>("Edit1"); }
  void Search(const QString& keywords) {
    Find<QLineEdit>("Edit4")->setText(keywords);
    Click("Button4");
  }
};

// Search "zim", delete an earlier record, import a group, then "Delete search content": the record
// the list shows goes, and no other.
TEST_F(EditorGuards, DeleteSearchContentDeletesWhatTheListShowsAfterRenumbering) {
  StartEditor({"Abe", "Tux Racer 0.6", "Blender", "Zim Wiki", "Gimp"});
  Search("zim");
  // "Zim Wiki" is record 4 before anything is deleted.
  ASSERT_EQ(Main().ResultNumbers(), std::vector<int>{4});
  dialogs_.yesNo = {true};
  Click("Button2");  // record 2
  Click("Button1001");
  // Deleting record 2 moves Zim Wiki down to 3, and the list must show the new number rather than
  // the old one.
  ASSERT_EQ(Main().ResultNumbers(), std::vector<int>{3}) << "the list follows the renumbering";
  // Three names, each followed by an empty comment line, are appended by Process group, giving 4 +
  // 3 = 7 records.
  common::ReplaceFile("One\n\nTwo\n\nThree\n\n", State().paths.groupListingFile);
  State().groupAddress = "http://groups/g/";
  Click("Button101");
  ASSERT_EQ(State().db.Count(), 7);
  dialogs_.yesNo = {true};
  // Only the record the list shows, now number 3, is deleted, even though records were added after
  // the search; afterwards the result list is empty.
  Click(app_->SpecialFunctions(), "Button6");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Abe", "Blender", "Gimp", "One", "Two", "Three"}));
  EXPECT_EQ(dialogs_.messages.back().text, "All desired items are successfully deleted.\n1 record deleted.");
  EXPECT_TRUE(Main().ResultNumbers().empty());
}

// Names a way of leaving the current record; the name labels each loop pass through SCOPED_TRACE.
struct MoveCase {
  const char* name;
  std::function<void()> move;
};

// Every way of leaving the record asks about what was typed into the panel.
TEST_F(EditorGuards, UnappliedEditsAreAppliedDroppedOrKept) {
  StartEditor({"A", "B", "C"});
  const std::vector<MoveCase> moves = {
      {"Next", [this] { Click("Button2"); }},
      {"Prev", [this] { Click("Button3"); }},
      {"Goto",
       [this] {
         dialogs_.inputAnswers = {QStringLiteral("3")};
         Click("Button8");
       }},
      {"Add", [this] { Click("Button1000"); }},
  };
  // Each pass starts on record 1 with an unapplied name. Cancel must keep both the record and the
  // typed text, and No must move away while leaving the stored name unchanged. Add can append
  // records, so the catalogue is cut back to three before the next pass.
  for (const MoveCase& move : moves) {
    SCOPED_TRACE(move.name);
    State().current = 1;
    Main().ShowRecord(1);
    NameField()->setText("typed");
    dialogs_.messages.clear();
    dialogs_.choices = {MessageAnswer::Cancel};
    move.move();
    ASSERT_EQ(dialogs_.Texts(), QStringList{"Apply the changes to record 1?"});
    EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(State().current, 1);
    EXPECT_EQ(NameField()->text(), "typed") << "Cancel keeps the edit on screen";

    dialogs_.choices = {MessageAnswer::No};
    move.move();
    EXPECT_NE(State().current, 1);
    EXPECT_EQ(State().db.Item(1).Name, "A") << "No drops the edit";
    while (State().db.Count() > 3) State().db.DeleteItem(State().db.Count());
  }
  // Yes stores the typed name in record 1 before Next shows record 2.
  State().current = 1;
  Main().ShowRecord(1);
  NameField()->setText("typed");
  dialogs_.choices = {MessageAnswer::Yes};
  Click("Button2");
  EXPECT_EQ(State().db.Item(1).Name, "typed") << "Yes applies it";
  EXPECT_EQ(NameField()->text(), "B");
}

// One answer to the quit question, whether the window should then close, and whether the file
// should then hold the added record.
struct QuitCase {
  MessageAnswer answer;
  bool closes;
  bool saved;
};

TEST_F(EditorGuards, QuittingWithUnsavedChangesAsksToSaveDiscardOrStay) {
  // Each answer gets a fresh app: Add marks the window modified, and closing asks to save. Save
  // writes three records through the file dialog, Discard closes leaving two, and Cancel keeps the
  // window open. app_.reset() ends the app before the next pass starts one again.
  for (const QuitCase& quit :
       {QuitCase{MessageAnswer::Save, true, true}, QuitCase{MessageAnswer::Discard, true, false},
        QuitCase{MessageAnswer::Cancel, false, false}}) {
    StartEditor({"A", "B"});
    Main().show();
    EXPECT_EQ(Main().windowTitle(), "Lumarest EDITOR - data.lmo[*]");
    EXPECT_FALSE(Main().isWindowModified());
    Click("Button1000");
    EXPECT_TRUE(Main().isWindowModified()) << "the caption shows a *";
    dialogs_.messages.clear();
    dialogs_.choices = {quit.answer};
    dialogs_.files = {QString::fromStdString(Path("data.lmo"))};
    Main().close();
    EXPECT_EQ(dialogs_.Texts(), QStringList{"Save the changes to data.lmo before quitting?"});
    EXPECT_EQ(Main().isVisible(), !quit.closes);
    EXPECT_EQ(ReadDataFile(Path("data.lmo")).db->Count(), quit.saved ? 3 : 2);
    app_.reset();
    dialogs_.messages.clear();
  }
}

// With no unsaved change, closing asks a plain yes/no question, and Yes lets the window close.
TEST_F(EditorGuards, QuittingWithoutChangesAsksTheUsualQuestion) {
  StartEditor({"A"});
  Main().show();
  dialogs_.yesNo = {true};
  Main().close();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Sure you want to quit Lumarest?"});
  EXPECT_FALSE(Main().isVisible());
}

// Deleting record 2 shows C at 2/2; Undo, named after the deleted action, restores all three
// records and shows B again at 2/3, and Redo deletes it again.
TEST_F(EditorGuards, UndoAndRedoFromTheEditMenuRefreshThePanel) {
  StartEditor({"A", "B", "C"});
  Click("Button2");
  dialogs_.yesNo = {true};
  Click("Button1001");
  EXPECT_EQ(NameField()->text(), "C") << "the panel shows the record now at the number";
  EXPECT_EQ(Position(), "2/2");
  auto* undo = Main().findChild<QAction*>("Undo");
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(undo->text(), "Undo Delete");
  undo->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(NameField()->text(), "B");
  EXPECT_EQ(Position(), "2/3");
  Main().findChild<QAction*>("Redo")->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace app::testing
