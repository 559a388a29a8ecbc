// Reused dialogs put the caret in their first field each time they open, wherever the user left it.
#include "app_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace app::testing {
namespace {

struct DialogCase {
  const char* label;
  const char* button;  // of the main window, opening the dialog
};
void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << c.label;
}

class ReusedDialog : public AppFixture, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ReusedDialog, PutsTheCaretInItsFirstFieldEachTimeItOpens) {
  WriteConfig("[Main]\nIsEditor=1\n[smtp]\nhost=127.0.0.1:2699\nemail=me@example.org\nname=Me\n");
  WriteData(
      FixtureFile{"1.0", {"updater@example.org"}, {}, {{"A", "about A", "game", "http://host/A", 40000}}});
  ASSERT_TRUE(Start());
  Main().show();
  std::vector<QString> focused;
  for (int round = 0; round < 2; ++round) {
    QTimer::singleShot(0, &Main(), [&focused] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      focused.push_back(dialog->focusWidget() != nullptr ? dialog->focusWidget()->objectName() : QString());
      // The user moves on to the dialog's button and closes it.
      dialog->findChild<QWidget*>(QStringLiteral("Button1"))->setFocus();
      dialog->reject();
    });
    Click(GetParam().button);
  }
  EXPECT_EQ(focused, (std::vector<QString>{QStringLiteral("Edit1"), QStringLiteral("Edit1")}));
  EXPECT_EQ(dialogs_.Texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ReusedDialog,
                         ::testing::Values(DialogCase{"SetUpComm", "SpeedButton1"},
                                           DialogCase{"Request", "SpeedButton2"},
                                           DialogCase{"ReportDeadLink", "repdl"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app::testing
