/*
 * Checks which window title QtDialogService gives a message box for each MessageKind. A queued
 * callback reads the title and presses OK once the modal box is up, so Show returns and the title
 * can be compared.
 */
#include "app_fixture.h"

#include "app/qt_dialog_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace app::testing {
namespace {

// Presses OK on the next message box as soon as it is up, remembering its title.
void CloseNextBox(QString& title) {
  // The zero-delay timer fires only when Show's modal loop handles events, so the callback runs
  // while the box is open; title is captured by reference and stays alive because the test waits
  // inside Show.
  QTimer::singleShot(0, [&title] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // No modal box yet: queue another try instead of giving up.
    if (box == nullptr) return CloseNextBox(title);
    title = box->windowTitle();
    box->accept();
  });
}

struct TitleCase {
  MessageKind kind;
  const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
  *out << c.title;
}

class MessageBoxTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MessageBoxTitle, NamesTheBoxOnItsOwn) {
  EnsureQtApplication();
  QString title;
  CloseNextBox(title);
  QtDialogService dialogs;
  dialogs.Show(GetParam().kind, QStringLiteral("Successfully replaced."));
  EXPECT_EQ(title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxTitle,
                         ::testing::Values(TitleCase{MessageKind::Plain, "Lumarest"},
                                           TitleCase{MessageKind::Error, "Error"}),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace app::testing
