// Names, member dispatch, limits and release.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "bridge_fixture.h"
#include "gui_bridge/core/db_list.h"

namespace gui_bridge::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// NumberOf matches names without regard to case, and on a repeated name the first pair added wins.
// An unknown name gives -1 and an unknown number gives "0". LastName reports the name added last,
// even when that name is a duplicate.
TEST(DBList, NumbersNamesIgnoringCaseAndFirstPairWins) {
  TDBList names;
  names.Add("ok", 1);
  names.Add("b", 2);
  names.Add("ok", 3);
  EXPECT_EQ(names.NumberOf("OK"), 1);
  EXPECT_EQ(names.NumberOf("none"), -1);
  EXPECT_EQ(names.NameOf(2), "b");
  EXPECT_EQ(names.NameOf(9), "0");
  EXPECT_EQ(names.LastName(), "ok");
}

class Registry : public BridgeTest {};

// The script creates "OkButton" and calls it as OKBUTTON, while the test looks it up as
// "okbutton". So the slot is keyed by the lower-cased name, and script calls in any case reach it.
TEST_F(Registry, NamesAreLowerCasedAndCallsInAnyCaseReachThem) {
  Start("main()\n{\n  addbutton(\"OkButton\");\n  OKBUTTON.scaption(\"Fine\");\n}");
  auto* button = Get<QPushButton>(Kind::kButton, "okbutton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Fine");
  EXPECT_EQ(Value("okbutton.gcaption()"), "Fine");
  EXPECT_THAT(errors, IsEmpty());
}

// Only a form or a panel is accepted as a parent. Naming the button itself raises 506 and leaves
// the panel in place. The last step moves it onto a form, which also makes it visible.
TEST_F(Registry, ParentIsAFormOrAPanelElse506AndTheParentStays) {
  Start("main()\n{\n  addform(\"f\");\n  addpanel(\"p\");\n  addbutton(\"b\");\n}");
  auto* button = Get<QWidget>(Kind::kButton, "b");
  EXPECT_EQ(button->parentWidget(), nullptr);
  Run("b.parent(\"p\")");
  EXPECT_EQ(button->parentWidget(), Object(Kind::kPanel, "p"));
  Run("b.parent(\"b\")");
  EXPECT_THAT(TakeErrors(), ElementsAre(506));
  EXPECT_EQ(button->parentWidget(), Object(Kind::kPanel, "p"));
  Run("b.parent(\"f\")");
  EXPECT_EQ(button->parentWidget(), Object(Kind::kForm, "f"));
  EXPECT_FALSE(button->isHidden()) << "a parented control shows";
}

// free deletes the Qt object, shown by the QPointer turning null, and empties the slot. Members of
// the empty slot return "". create builds a new object under the same name, which takes members
// again.
TEST_F(Registry, FreeEmptiesTheSlotAndCreateRevivesTheName) {
  Start("main()\n{\n  addbutton(\"b\");\n  b.scaption(\"one\");\n}");
  QPointer<QObject> first = Object(Kind::kButton, "b");
  Run("b.free()");
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(Object(Kind::kButton, "b"), nullptr);
  EXPECT_EQ(Value("b.gcaption()"), "") << "a member of a freed component yields nothing";
  Run("b.create()");
  Run("b.scaption(\"two\")");
  ASSERT_NE(Object(Kind::kButton, "b"), nullptr);
  EXPECT_EQ(Value("b.gcaption()"), "two");
}

// t100 still exists although the budget ran out earlier. t98, made before the budget ran out,
// answers with its default interval.
TEST_F(Registry, A101stComponentIsRefusedAndWritesNoSlot) {
  Start("main()\n{\n  for (int i = 1; i <= 101; i = i + 1) { addtimer(\"t\" + inttostr(i)); }\n}");
  // The library budget runs out at the 99th; the 101st is refused as a component.
  EXPECT_THAT(TakeErrors(), ElementsAre(25, 25, 508));
  EXPECT_NE(Object(Kind::kTimer, "t100"), nullptr);
  EXPECT_EQ(Object(Kind::kTimer, "t101"), nullptr);
  EXPECT_EQ(Value("t98.ginterval()"), "1000");
}

// Going past the budget gives one 25, yet l99 is stored. Calling its members later raises 19
// instead of acting.
TEST_F(Registry, TheLibraryBudgetGives25AndAComponentWithoutMembers) {
  // The program has vcl_vcl and test_print; 98 more object libraries fit.
  Start("main()\n{\n  for (int i = 1; i <= 99; i = i + 1) { addlabel(\"l\" + inttostr(i)); }\n}");
  EXPECT_THAT(TakeErrors(), ElementsAre(25));
  EXPECT_NE(Object(Kind::kLabel, "l99"), nullptr) << "created, named and stored all the same";
  Run("l99.scaption(\"x\")");
  EXPECT_THAT(TakeErrors(), ElementsAre(19));
}

// Each of the second list box's 40 members is refused with 46. items.add therefore reaches only
// the first, so the count is 1. cursor is checked on every QListWidget and must reach both of
// them.
TEST_F(Registry, ANamesakeReachesTheFirstComponentOnceAndCursorReachesBoth) {
  Start("main()\n{\n  addlistbox(\"l\");\n  addlistbox(\"l\");\n}");
  EXPECT_EQ(std::count(errors.begin(), errors.end(), 46), 40) << "every member of the second is refused";
  Run("l.items.add(\"x\")");
  EXPECT_EQ(Value("l.items.count()"), "1") << "acts once";
  Run("l.cursor(3)");
  int lists = 0;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!qobject_cast<QListWidget*>(widget)) continue;
    ++lists;
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(lists, 2);
}

// Host objects are registered before Start and appended to outside. ReleaseObjects must delete the
// script's panel, its child button and the form, without touching the host window's own button.
// The host button's slot is still emptied.
TEST_F(Registry, ReleaseKeepsHostObjectsAndReleasesAButtonOnAPanelOnce) {
  QWidget hostWindow;
  auto* hostButton = new QPushButton(&hostWindow);
  ASSERT_TRUE(bridge.AddOutsideObject(Kind::kForm, "mform", &hostWindow, outside));
  ASSERT_TRUE(bridge.AddOutsideObject(Kind::kButton, "pbutton1", hostButton, outside));
  Start(
      "main()\n{\n  addpanel(\"p\");\n  p.parent(\"mform\");\n  addbutton(\"b\");\n  b.parent(\"p\");\n"
      "  pbutton1.scaption(\"Host\");\n  addform(\"f\");\n}");
  QPointer<QObject> panel = Object(Kind::kPanel, "p");
  QPointer<QObject> button = Object(Kind::kButton, "b");
  QPointer<QObject> form = Object(Kind::kForm, "f");
  EXPECT_EQ(hostButton->text(), "Host");
  bridge.ReleaseObjects(outside);
  EXPECT_TRUE(panel.isNull());
  EXPECT_TRUE(button.isNull());
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(hostWindow.findChildren<QPushButton*>().size(), 1) << "the host's button stays";
  EXPECT_EQ(Object(Kind::kButton, "pbutton1"), nullptr) << "its slot is empty";
}

// free on a registered host object only clears its slot. The QPointer shows the host button is
// still alive, and the later scaption never reaches its text.
TEST_F(Registry, FreeOnAHostObjectOnlyEmptiesItsSlot) {
  QWidget hostWindow;
  QPointer<QPushButton> hostButton = new QPushButton(&hostWindow);
  ASSERT_TRUE(bridge.AddOutsideObject(Kind::kForm, "mform", &hostWindow, outside));
  ASSERT_TRUE(bridge.AddOutsideObject(Kind::kButton, "pbutton1", hostButton, outside));
  Start("main()\n{\n  pbutton1.free();\n  mform.free();\n  pbutton1.scaption(\"gone\");\n}");
  EXPECT_FALSE(hostButton.isNull());
  EXPECT_NE(hostButton->text(), "gone") << "members reach nothing once the slot is empty";
  EXPECT_EQ(Object(Kind::kForm, "mform"), nullptr);
}

// Registering a null object leaves an empty slot and adds nothing to outside. scaption before
// create is ignored without an error, and create then fills the slot with a new form.
TEST_F(Registry, AHostWindowNotMadeYetLeavesAnEmptySlotThatCreateFills) {
  ASSERT_TRUE(bridge.AddOutsideObject(Kind::kForm, "helpform", nullptr, outside));
  EXPECT_THAT(outside, IsEmpty()) << "nothing of the host's to keep";
  Start(
      "main()\n{\n  helpform.scaption(\"nothing\");\n  helpform.create();\n  "
      "helpform.scaption(\"Made\");\n}");
  auto* form = Get<QWidget>(Kind::kForm, "helpform");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Made");
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Each kind's add function is run 100 times with names c1 to c100, all inside one form called
// "host". A reparent, a free and a create follow. After the release, no top-level widget may
// remain.
TEST_F(Registry, CreatingAndReleasingEveryKindLeavesNothingBehind) {
  std::string script = "main()\n{\n  addform(\"host\");\n";
  for (const KindInfo& info : Kinds()) {
    script += "  for (int i = 1; i <= 100; i = i + 1) { " + std::string(info.addFunction) +
              "(\"c\" + inttostr(i)); }\n";
  }
  script += "  c3.parent(\"host\");\n  c4.free();\n  c5.create();\n}";
  Start(script);
  bridge.ReleaseObjects(outside);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
}  // namespace gui_bridge::testing
