/*
 * Tests the updaters editor window on catalogues built from a given updater list. StartWith writes
 * and loads the catalogue, keeps a pointer to the window, and opens it from the main window's
 * "supd" control. Press clicks inside that window, while Label and Text read its position label
 * and entry field. The list itself is checked through State().db.Updaters(), and the shown entry
 * through State().updaterEntry.
 */
#include "app_fixture.h"

#include "app/windows/updaters_window.h"

#include <QLabel>
#include <QLineEdit>

namespace app::testing {
namespace {

class UpdatersEditor : public AppFixture {
 protected:
  void StartWith(const std::vector<std::string>& updaters) {
    WriteConfig("[Main]\nIsEditor=1\n");
    FixtureFile file;
    file.updaters = updaters;
    WriteData(file);
    ASSERT_TRUE(Start());
    // window_ must be set before the click so Press and the readers work once the window is open.
    window_ = &app_->UpdatersEditor();
    Click("supd");
  }
  void Press(const char* button) { Click(*window_, button); }
  QString Label() const { return window_->findChild<QLabel*>("Label1")->text(); }
  QLineEdit* Text() const { return window_->findChild<QLineEdit*>("Edit1"); }

  TForm7* window_ = nullptr;
};

// Loading shows entry 1. Button2 steps back and wraps to 3/3, and Button1 steps forward, wrapping
// from 3 to 1 and then to 2.
TEST_F(UpdatersEditor, ShowsTheFirstEntryAfterLoadingAndStepsRound) {
  StartWith({"a@x.example", "b@x.example", "c@x.example"});
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(window_->windowTitle(), "Setup Updaters");
  EXPECT_EQ(Label(), "updater 1/3");
  EXPECT_EQ(Text()->text(), "a@x.example");
  Press("Button2");
  EXPECT_EQ(Label(), "updater 3/3");
  Press("Button1");
  EXPECT_EQ(Text()->text(), "a@x.example");
  Press("Button1");
  EXPECT_EQ(Text()->text(), "b@x.example");
}

// With no updaters, stepping, and applying the field's placeholder text, must neither add an entry
// nor move the entry index off 0.
TEST_F(UpdatersEditor, EmptyListSaysSoAndApplyChangesNothing) {
  StartWith({});
  EXPECT_EQ(Label(), "no updater (add one)");
  EXPECT_EQ(Text()->text(), "no updater in DB");
  for (const char* button : {"Button1", "Button2", "Button3"}) Press(button);
  EXPECT_EQ(State().db.Updaters().Count(), 0);
  EXPECT_EQ(State().updaterEntry, 0);
}

// A new entry is appended holding "@" and becomes the shown entry.
TEST_F(UpdatersEditor, AddApplyAndDelete) {
  StartWith({"a@x.example"});
  Press("Button4");
  EXPECT_EQ(Label(), "updater 2/2");
  EXPECT_EQ(Text()->text(), "@");
  Text()->setText("new@x.example");
  Press("Button3");
  EXPECT_EQ(State().db.Updaters().Item(2), "new@x.example");

  dialogs_.yesNo = {false};
  Press("Button5");
  EXPECT_EQ(State().db.Updaters().Count(), 2);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Sure you want to delete updater?"});
  dialogs_.yesNo = {true};
  Press("Button5");
  EXPECT_EQ(State().db.Updaters().Count(), 1);
  // After the deletion the entry index stays at 2 while the count drops to 1, and the label shows
  // that pair as it is.
  EXPECT_EQ(Label(), "updater 2/1") << "the window follows the change";
  Press("Button3");
  EXPECT_EQ(State().db.Updaters().Item(1), "a@x.example") << "apply past the list changes nothing";
}

// Adding to a full list leaves the count and the shown entry unchanged and reports an error.
TEST_F(UpdatersEditor, AddStopsAtTheListsCapacity) {
  StartWith(std::vector<std::string>(catalogue::TUpdaters::kCapacity, "u@x.example"));
  Press("Button4");
  EXPECT_EQ(State().db.Updaters().Count(), catalogue::TUpdaters::kCapacity);
  EXPECT_EQ(State().updaterEntry, 1);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Error during add item to a dataobject, sorry."});
}

}  // namespace
}  // namespace app::testing
