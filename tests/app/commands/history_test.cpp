/*
 * Tests the undo history of catalogue commands. Every command that changes the catalogue must
 * leave exactly one undo step, and that step's undo and redo must restore the saved file byte for
 * byte. Modified compares the present state with the last load or save. MayLeave and Load ask
 * about unsaved changes before they go on. Saved writes the catalogue with its scripts, so each
 * comparison covers everything a save writes.
 */
#include "commands_fixture.h"

#include "app/commands/catalogue_history.h"
#include "common/text_file.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace app::testing {
namespace {

class CatalogueHistoryTest : public CommandsTest {
 protected:
  // Six records, a version and two updaters give each kind of change something to work on. "Upper"
  // has an upper-case link, "Bare" has a link without a scheme, and record 2 is current.
  void SetUp() override {
    Records({"A", "B", "C", "D"});
    AddRecord("Upper", "game", "HTTP://Host/Path", 0);
    AddRecord("Bare", "game", "bare.example.org/x", kDay - 1);
    state_.db.SetVersion("1.0");
    for (const char* updater : {"a@x.example", "b@x.example"})
      state_.db.Updaters().SetItem(state_.db.AddUpdater(), updater);
    state_.current = 2;
  }
  // The catalogue as a save writes it.
  std::string Saved() {
    const std::string path = Path("saved.lmo");
    // The save must succeed, or the bytes compared would be those of an earlier save.
    EXPECT_TRUE(state_.db.SaveToFile(path, state_.scriptTexts.ForSaving()));
    return common::ReadWholeFile(path);
  }
  CatalogueHistory& History() { return commands_.History(); }
};

// A label for SCOPED_TRACE and the change to make through the commands, with the dialogs at hand
// to answer its questions.
struct Kind {
  const char* name;
  std::function<void(AppState&, CatalogueCommands&, ScriptedDialogs&)> change;
};

// Each kind of change, undone and redone, gives the catalogue back byte for byte.
TEST_F(CatalogueHistoryTest, EveryKindOfChangeUndoesAndRedoesToTheSameSave) {
  const std::vector<Kind> kinds = {
      {"APPLY",
       [](auto&, CatalogueCommands& c, auto&) {
         // Changes all five fields of record 2 and the version in one Apply.
         c.Apply(2, {"N", "book", "c\r\nd", "l", 41000.5, "2.0"});
       }},
      {"version only",
       [](auto&, CatalogueCommands& c, auto&) {
         // Number 0 names no record, so only the version changes.
         c.Apply(0, {"", "", "", "", 0, "3.0"});
       }},
      {"Add", [](auto&, CatalogueCommands& c, auto&) { c.Add(); }},
      {"Delete",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         // The confirmation is answered Yes so the command goes ahead.
         d.yesNo = {true};
         c.Delete(2);
       }},
      {"Proc grp",
       [](AppState& s, CatalogueCommands& c, auto&) {
         // Two pairs and a group address give two new records, which must still make a single
         // step.
         common::ReplaceFile("One\ncomment 1\nTwo\ncomment 2\n", s.paths.groupListingFile);
         s.groupAddress = "http://groups/g/";
         c.ProcessGroup([](int) {});
       }},
      {"Mark with date",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         c.MarkWithDate();
       }},
      {"Repair links",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         c.RepairLinks();
       }},
      {"Mark invalid with today",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         c.MarkInvalidWithToday();
       }},
      {"Lowercase all links",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         c.LowercaseAllLinks();
       }},
      {"Trailing /",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         c.AppendTrailingSlash();
       }},
      {"Use new address",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         // Both old links exist, in records 2 and 5, so two records change in one step.
         c.UseNewAddresses({{"http://host/B", "https://moved/B"}, {"HTTP://Host/Path", "http://host/path"}});
       }},
      {"Delete search content",
       [](auto&, CatalogueCommands& c, ScriptedDialogs& d) {
         d.yesNo = {true};
         // The numbers are out of order; all three exist among the six records.
         c.DeleteSearchContent({5, 1, 3});
       }},
      {"updater Apply", [](auto&, CatalogueCommands& c, auto&) { c.ApplyUpdater(1, "c@x.example"); }},
      {"updater Add", [](auto&, CatalogueCommands& c, auto&) { c.AddUpdater(); }},
      {"updater Del", [](auto&, CatalogueCommands& c, auto&) { c.DeleteUpdater(1); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string before = Saved();
    kind.change(state_, commands_, dialogs_);
    const std::string after = Saved();
    // A change that left the bytes alone would let the undo check pass without proving anything.
    ASSERT_NE(after, before);
    ASSERT_EQ(History().Stack().count(), 1) << "one step";
    EXPECT_TRUE(History().Modified());
    commands_.Undo();
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(History().Modified());
    commands_.Redo();
    EXPECT_EQ(Saved(), after);
    // Undoing again returns to the set-up catalogue for the next kind, and clearing the stack lets
    // its count start again at zero.
    commands_.Undo();
    History().Stack().clear();
  }
}

TEST_F(CatalogueHistoryTest, SavingMarksTheCleanState) {
  // Starts from a loaded data.lmo with an unmodified history.
  History().Loaded(Path("data.lmo"), true);
  commands_.Apply(1, {"changed", "game", "", "", 0, "1.0"});
  EXPECT_TRUE(History().Modified());
  dialogs_.files = {QString::fromStdString(Path("other.lmo"))};
  // Save asks for a file name, which the queued answer supplies; the clean state and the file both
  // move to other.lmo.
  ASSERT_TRUE(commands_.Save());
  EXPECT_FALSE(History().Modified());
  EXPECT_EQ(History().File(), Path("other.lmo"));
  // Undo steps back before the saved state, so the history is modified until redo returns to it.
  commands_.Undo();
  EXPECT_TRUE(History().Modified()) << "the file holds the change";
  commands_.Redo();
  EXPECT_FALSE(History().Modified());
  state_.scriptTexts.SetStart("main() {}");
  EXPECT_TRUE(History().Modified()) << "a save writes the scripts too";
}

// Applying the values a record already has, and an updater's own text, makes no step, so the
// history stays clean.
TEST_F(CatalogueHistoryTest, ApplyWithoutAChangeLeavesNoStep) {
  const catalogue::TDBItem& item = state_.db.Item(2);
  commands_.Apply(2, {item.Name, item.Typ, item.Comment, item.Link, item.Date, "1.0"});
  commands_.ApplyUpdater(1, "a@x.example");
  EXPECT_EQ(History().Stack().count(), 0);
  EXPECT_FALSE(History().Modified());
}

TEST_F(CatalogueHistoryTest, UndoOfADeleteShowsTheRecordAgainAndListsFollowTheNumbers) {
  std::vector<int> listed = {1, 3, 5};
  // Each listed number takes the value Renumbered gives it, and a number that becomes 0 is erased.
  History().renumbered = [&](int number, int shift) {
    std::erase_if(listed, [&](int& n) { return (n = Renumbered(n, number, shift)) == 0; });
  };
  dialogs_.yesNo = {true};
  ASSERT_TRUE(commands_.Delete(3));
  // Deleting record 3 drops the listed 3 and moves 5 down to 4.
  EXPECT_EQ(listed, (std::vector<int>{1, 4}));
  EXPECT_EQ(state_.current, 2) << "the number stays";
  // Undo moves 4 back to 5 and makes the restored record 3 current.
  commands_.Undo();
  EXPECT_EQ(listed, (std::vector<int>{1, 5})) << "a record put back is not listed again";
  EXPECT_EQ(state_.current, 3);
  EXPECT_EQ(Names()[2], "C");
}

struct LeaveCase {
  MessageAnswer answer;
  std::optional<QString> file;  // the save dialog's answer
  bool leaves;
  bool saved;
};

TEST_F(CatalogueHistoryTest, LeavingWithUnsavedChangesAsksToSaveDiscardOrStay) {
  const std::string file = Path("kept.lmo");
  // Save with a file saves and leaves. Save with the file dialog cancelled stays. Discard leaves
  // unsaved, and Cancel stays.
  for (const LeaveCase& leave : {LeaveCase{MessageAnswer::Save, QString::fromStdString(file), true, true},
                                 LeaveCase{MessageAnswer::Save, std::nullopt, false, false},
                                 LeaveCase{MessageAnswer::Discard, std::nullopt, true, false},
                                 LeaveCase{MessageAnswer::Cancel, std::nullopt, false, false}}) {
    // Each case starts without the file and from a clean history, so the first MayLeave asks
    // nothing.
    std::remove(file.c_str());
    History().Loaded(Path("data.lmo"), true);
    EXPECT_TRUE(commands_.MayLeave("quitting")) << "nothing to save, nothing asked";
    EXPECT_TRUE(dialogs_.messages.empty());
    // One Add is enough to make the history modified.
    commands_.Add();
    dialogs_.choices = {leave.answer};
    dialogs_.files = {leave.file};
    EXPECT_EQ(commands_.MayLeave("quitting"), leave.leaves);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    // The question names the loaded file and the reason given to MayLeave.
    EXPECT_EQ(dialogs_.messages[0].text, "Save the changes to data.lmo before quitting?");
    EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(std::filesystem::exists(file), leave.saved);
    dialogs_.messages.clear();
  }
}

TEST_F(CatalogueHistoryTest, LoadingOverUnsavedChangesAsksFirst) {
  const std::string other = Path("other.lmo");
  // A plain catalogue file to load, saved with empty script texts.
  ASSERT_TRUE(state_.db.SaveToFile(other, {}));
  commands_.Add();
  dialogs_.choices = {MessageAnswer::Cancel};
  // Cancel stops before the file dialog is opened.
  EXPECT_FALSE(commands_.Load());
  EXPECT_TRUE(dialogs_.fileDialogs.empty());
  dialogs_.choices = {MessageAnswer::Discard};
  dialogs_.files = {QString::fromStdString(other)};
  // Discard skips saving and goes on to the file dialog, whose answer is loaded.
  EXPECT_EQ(commands_.Load(), catalogue::LoadOutcome::kLoaded);
  EXPECT_FALSE(History().Modified());
  EXPECT_EQ(History().File(), other);
  EXPECT_FALSE(History().Stack().canUndo()) << "a load starts a new history";
}

}  // namespace
}  // namespace app::testing
