// Events from real input: clicks, double clicks, right clicks and mouse moves through QTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "bridge_fixture.h"
#include "engine/function_call.h"

namespace gui_bridge::testing {
namespace {

using ::testing::ElementsAre;

// Adds nothing to BridgeTest; it only groups the tests under one name.
class Events : public BridgeTest {};

TEST_F(Events, AClickRunsTheSecondBindingAndTheTagHoldsItsNumber) {
  Start(
      "one() { print(\"one\"); }\ntwo() { print(\"two\"); }\nmain()\n{\n  addform(\"f\");\n  "
      "addbutton(\"b\");\n"
      "  b.parent(\"f\");\n  b.onclick(\"one\");\n  b.onclick(\"two\");\n  f.show();\n}");
  auto* button = Get<QPushButton>(Kind::kButton, "b");
  // After binding "one" and then "two", the tag is 2 and a click prints only "two", so a later
  // binding of the same event replaces the earlier one.
  EXPECT_EQ(bridge.TagOf(button), 2u) << "slot 1 holds the second binding";
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(output, "two\n");
}

TEST_F(Events, RightClickOnlyOnTheRightButton) {
  Start(
      "r() { print(\"right\"); }\nl() { print(\"left\"); }\nmain()\n{\n  addform(\"f\");\n"
      "  f.onrclick(\"r\");\n  f.onclick(\"l\");\n  f.pos(0, 0, 200, 100);\n  f.show();\n}");
  auto* form = Get<QWidget>(Kind::kForm, "f");
  QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(output, "left\n");
  output.clear();
  QTest::mouseClick(form, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(output, "right\n");
  // The value is 65538. The right-click binding, made first, holds 1 in the bits from 16 up; the
  // left-click binding, made second, holds 2 in the low bits.
  EXPECT_EQ(bridge.TagOf(form), (1u << 16) | 2u) << "slot 3 and slot 1";
}

TEST_F(Events, MouseMoveHandlersSeeThePreviousPosition) {
  Start(
      "moved() { print(inttostr(m.getmx()) + \",\" + inttostr(m.getmy())); }\nmain()\n{\n"
      "  addform(\"f\");\n  addmemo(\"m\");\n  m.parent(\"f\");\n  m.pos(0, 0, 200, 100);\n"
      "  m.onmousemove(\"moved\");\n  f.show();\n}");
  auto* memo = Get<QPlainTextEdit>(Kind::kMemo, "m");
  QTest::mouseMove(memo->viewport(), QPoint(5, 6));
  QTest::mouseMove(memo->viewport(), QPoint(20, 30));
  QTest::mouseMove(memo->viewport(), QPoint(40, 50));
  // Each printed line is the position getmx and getmy report during a move, and each one is the
  // position before that move, starting from 0,0.
  EXPECT_EQ(output, "0,0\n5,6\n20,30\n");
  // The value is 65536: the memo's single binding is numbered 1, in slot 3.
  EXPECT_EQ(bridge.TagOf(memo), 1u << 16) << "a memo's mouse moves use slot 3";
}

TEST_F(Events, DoubleClickOnAListBoxAndHandlersSeeMainsVariables) {
  Start(
      "picked() { print(\"picked \" + l.items.strings(l.gitemindex()) + \" \" + word); }\nmain()\n{\n"
      "  string word = \"from main\";\n  addform(\"f\");\n  addlistbox(\"l\");\n  l.parent(\"f\");\n"
      "  l.pos(0, 0, 150, 100);\n  l.items.add(\"first\");\n  l.ondblclick(\"picked\");\n  f.show();\n}");
  auto* list = Get<QListWidget>(Kind::kListbox, "l");
  const QPoint item = list->visualItemRect(list->item(0)).center();
  // The single click before the double click selects item 0, which picked() reads through
  // gitemindex.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
  EXPECT_EQ(output, "picked first from main\n");
}

TEST_F(Events, AHandlerThatFreesItsOwnButtonIsSafe) {
  Start(
      "gone() { b.free(); print(\"freed\"); }\nmain()\n{\n  addform(\"f\");\n  addbutton(\"b\");\n"
      "  b.parent(\"f\");\n  b.onclick(\"gone\");\n  f.show();\n}");
  // The QPointer turns null once the button is deleted, so the test can wait for deletion without
  // touching a freed pointer. The wait allows for the button still existing right after the click.
  QPointer<QPushButton> button = Get<QPushButton>(Kind::kButton, "b");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(output, "freed\n");
  EXPECT_TRUE(WaitFor([&] { return button.isNull(); }));
}

TEST_F(Events, AnEventWithNoCurrentCallRunsNothing) {
  Start("ran() { print(\"ran\"); }\nmain()\n{\n  addbutton(\"b\");\n  b.onclick(\"ran\");\n}");
  auto* button = Get<QPushButton>(Kind::kButton, "b");
  // With the frames released there is no current call, so the click must print nothing.
  program.ReleaseFrames();
  button->click();
  EXPECT_EQ(output, "");
}

TEST_F(Events, The256thBindingIsRefused) {
  // The timer is disabled, so no tick prints. 256 ontimer bindings are made: the expected error
  // 509 and a tag of 255 show that the first 255 were accepted and the 256th was refused.
  Start(
      "tick() { print(\"tick\"); }\nmain()\n{\n  addtimer(\"t\");\n  t.senabled(false);\n"
      "  for (int i = 1; i <= 256; i = i + 1) { t.ontimer(\"tick\"); }\n}");
  EXPECT_THAT(TakeErrors(), ElementsAre(509));
  EXPECT_EQ(bridge.TagOf(Object(Kind::kTimer, "t")), 255u);
}

TEST_F(Events, BindingsOnAHostObjectGoWithTheBridge) {
  QPushButton host;
  host.show();
  {
    // A second bridge on the same program context binds the host. Once it releases its list and is
    // destroyed, clicks must run nothing and leave no dynamic properties on the host.
    auto second = std::make_unique<TVCLRegistrator>();
    second->AttachEngine(program.Context());
    TVCLRegistrator::OutsideList list;
    second->AddOutsideObject(Kind::kButton, "hostbutton", &host, list);
    Start("clicked() { print(\"clicked\"); }\nmain()\n{\n  hostbutton.onclick(\"clicked\");\n}");
    host.click();
    EXPECT_EQ(output, "clicked\n");
    second->ReleaseObjects(list);
  }
  output.clear();
  host.click();
  EXPECT_EQ(output, "");
  EXPECT_TRUE(host.dynamicPropertyNames().isEmpty()) << "no tag or note of the bridge is left";
}

TEST_F(Events, TwoBridgesOnOneHostObjectKeepTheirOwnBindings) {
  QPushButton host;
  // Registered with the fixture's own `outside` list, so the fixture's destructor releases it.
  ASSERT_TRUE(bridge.AddOutsideObject(Kind::kButton, "hostbutton", &host, outside));
  Start(
      "first() { print(\"first\"); }\nsecond() { print(\"second\"); }\nmain()\n{\n"
      "  hostbutton.onclick(\"first\");\n}");
  {
    // A run-once program beside the resident one, as the close query's is.
    engine::TCLineParser once;
    TVCLRegistrator onceBridge;
    onceBridge.AttachEngine(once.Context());
    TVCLRegistrator::OutsideList list;
    onceBridge.AddOutsideObject(Kind::kButton, "hostbutton", &host, list);
    once.SetSource("dummy() { }\nmain()\n{\n  hostbutton.onclick(\"dummy\");\n}");
    once.Prepare();
    once.RunResident();
    // The run-once bridge numbers its binding 1 by itself, apart from the resident bridge's
    // binding on the same host.
    EXPECT_EQ(onceBridge.TagOf(&host), 1u);
    host.click();
    // dummy prints nothing, so this output shows that the resident binding still runs while the
    // other bridge also has a binding on the host.
    EXPECT_EQ(output, "first\n") << "each bridge runs its own handler text";
    onceBridge.ReleaseObjects(list);
    once.ReleaseFrames();
  }
  output.clear();
  host.click();
  EXPECT_EQ(output, "first\n") << "the resident binding outlives the other bridge";
  EXPECT_EQ(bridge.TagOf(&host), 1u);
}

TEST_F(Events, DispatchingLastsWhileAHandlerRuns) {
  Start("busy() { processmessages(); }\nmain()\n{\n  addbutton(\"b\");\n  b.onclick(\"busy\");\n}");
  bool during = false;
  int finished = 0;
  // The hook runs while busy() is inside processmessages(), so `during` records Dispatching in the
  // middle of the handler.
  program.SetProcessMessagesHook([&] { during = bridge.Dispatching(); });
  QObject::connect(&bridge, &TVCLRegistrator::handlerFinished, [&] { ++finished; });
  Get<QPushButton>(Kind::kButton, "b")->click();
  EXPECT_TRUE(during);
  EXPECT_FALSE(bridge.Dispatching());
  // handlerFinished is emitted exactly once for one click.
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace gui_bridge::testing
