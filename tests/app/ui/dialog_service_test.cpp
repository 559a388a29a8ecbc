/*
 * Checks the Qt dialog service and its helpers against real Qt widgets: message-box titles and
 * buttons, the file-filter conversion, the input box's size, the script question with its
 * read-only viewer, and which window owns a box. A box blocks in its own modal loop. So each test
 * first queues a zero-delay timer that finds the active modal widget once that loop is running,
 * answers or closes it, and records what it saw. The test checks those variables after the
 * blocking call returns.
 */
#include "app_fixture.h"

#include "app/ui/qt_dialog_service.h"
#include "app/ui/window_placement.h"
#include "gui_bridge/widgets/script_file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace app::testing {
namespace {

// Presses OK on the next message box as soon as it is up, remembering its title.
void CloseNextBox(QString& title) {
  // A zero-delay timer fires on the next event-loop pass, which is the box's own modal loop once
  // the call blocks. If no message box is up yet, the lambda queues itself again. title is
  // captured by reference, so it must outlive the box.
  QTimer::singleShot(0, [&title] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
  // The closer is queued before Show because Show does not return until the box is gone.
  CloseNextBox(title);
  QtDialogService dialogs;
  dialogs.Show(GetParam().kind, QStringLiteral("Successfully replaced."));
  EXPECT_EQ(title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxTitle,
                         ::testing::Values(TitleCase{MessageKind::Plain, "Lumarest"},
                                           TitleCase{MessageKind::Error, "Error"}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(FileFilter, AllFilesMeansEveryFileOnLinux) {
  // Each "description|patterns" pair becomes "description (patterns)", and pairs are joined with
  // ";;". A ';' between patterns becomes a space, and "*.*" standing alone becomes "*" so that
  // files without an extension are listed too; "*.*x" is kept as written.
  EXPECT_EQ(gui_bridge::QtFileFilter("Lumarest datafiles|*.lmo|All Files|*.*"),
            "Lumarest datafiles (*.lmo);;All Files (*)");
  EXPECT_EQ(gui_bridge::QtFileFilter("Text files|*.txt;*.log|Pictures|*.bmp;*.*x"),
            "Text files (*.txt *.log);;Pictures (*.bmp *.*x)");
}

TEST(InputBox, ShowsItsWholeTitleAndASixtyCharacterAnswer) {
  EnsureQtApplication();
  for (const char* caption : {"Goto DB item no...", "Enter valid group url..."}) {
    const auto box = MakeInputBox(nullptr, caption, "Enter full address here:", "0");
    box->show();
    QApplication::processEvents();
    const auto* entry = box->findChild<QLineEdit*>();
    ASSERT_NE(entry, nullptr);
    // The box must be wide enough for its whole title, and the entry must fit 60 average
    // characters.
    EXPECT_GE(box->width(), TitleBarWidth(caption)) << caption;
    EXPECT_GE(entry->width(), entry->fontMetrics().averageCharWidth() * 60) << caption;
    EXPECT_EQ(box->windowTitle(), caption);
    EXPECT_EQ(box->textValue(), "0");
  }
}

// Presses the button of the next message box that carries `text`, or closes a box without buttons.
void AnswerNextBox(const QString& text, int& buttons) {
  // text is copied into the lambda because the caller's temporary may be gone when the timer
  // fires. Buttons are counted before any click, and '&' mnemonic markers are removed before
  // comparing. A box without buttons skips the loop and is closed, which the service reports as
  // Closed.
  QTimer::singleShot(0, [text, &buttons] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return AnswerNextBox(text, buttons);
    buttons = static_cast<int>(box->buttons().size());
    for (QAbstractButton* button : box->buttons()) {
      if (button->text().remove('&') == text) return button->click();
    }
    box->close();
  });
}

TEST(MessageBoxButtons, AlwaysIsAButtonOfItsOwnAndABoxWithoutButtonsOnlyCloses) {
  EnsureQtApplication();
  QtDialogService dialogs;
  int buttons = 0;
  AnswerNextBox(QStringLiteral("Always for this script"), buttons);
  EXPECT_EQ(dialogs.Message(MessageKind::Warning, QStringLiteral("Run it?"), MessageButtons::YesNoAlways),
            MessageAnswer::Always);
  // Always has a button of its own beside Yes and No.
  EXPECT_EQ(buttons, 3);
  AnswerNextBox(QStringLiteral("No"), buttons);
  EXPECT_EQ(dialogs.Message(MessageKind::Warning, QStringLiteral("Run it?"), MessageButtons::YesNoAlways),
            MessageAnswer::No);
  AnswerNextBox({}, buttons);
  EXPECT_EQ(dialogs.Message(MessageKind::Information, QStringLiteral("Wait"), MessageButtons::None),
            MessageAnswer::Closed);
  EXPECT_EQ(buttons, 0);
}

// "Show script" opens the script read-only, its direction controls written out, and the question
// comes back for the answer.
TEST(ScriptQuestionBox, ShowsTheScriptWithItsControlsVisibleThenAnswers) {
  EnsureQtApplication();
  QtDialogService dialogs;
  QString title;
  QString shown;
  int buttons = 0;
  // The outer timer runs in the question box's loop and clicks "Show script", which opens the
  // viewer's own modal loop. The inner timer, queued before that click, runs there: it reads the
  // viewer, closes it and queues the answer for the question that comes back. A failed ASSERT_NE
  // inside a lambda returns only from that lambda.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    QTimer::singleShot(0, [&] {
      QWidget* viewer = QApplication::activeModalWidget();
      ASSERT_NE(viewer, nullptr);
      auto* text = viewer->findChild<QPlainTextEdit*>(QStringLiteral("ScriptText"));
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(text->isReadOnly());
      shown = text->toPlainText();
      viewer->close();
      AnswerNextBox(QStringLiteral("Yes"), buttons);
    });
    for (QAbstractButton* button : box->buttons())
      if (button->text().remove('&') == QStringLiteral("Show script")) button->click();
  });
  // U+202E is a right-to-left override that would reverse how the rest of the line is displayed,
  // so the viewer must spell it out as "<U+202E>".
  const QString script = QStringLiteral("x = \"a\u202Eb\";");
  EXPECT_EQ(dialogs.AskToRunScript({QStringLiteral("Run it?"), script, true}), MessageAnswer::Yes);
  EXPECT_EQ(title, "Catalogue script");
  EXPECT_EQ(shown, QStringLiteral("x = \"a<U+202E>b\";"));
  // The returned question still carries its four buttons, "Show script" among them.
  EXPECT_EQ(buttons, 4);
}

struct BoxSeen {
  QWidget* owner = nullptr;
  bool onTop = false;
};

// Notes the next message box's owner and whether it stays on top, then closes it.
void NoteNextBox(BoxSeen& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return NoteNextBox(seen);
    // Records the owner and the stay-on-top flag before accept() closes the box.
    seen = {box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
    box->accept();
  });
}

// A box raised while a tool window stays on top is never hidden beneath it, whichever window the
// user acted in.
TEST(DialogOwner, TheBoxBelongsToTheWindowActedInAndStaysAboveToolWindows) {
  EnsureQtApplication();
  QtDialogService dialogs;
  QWidget main;
  auto* mainButton = new QPushButton(QStringLiteral("Save"), &main);
  main.show();
  QWidget tool(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* toolButton = new QPushButton(QStringLiteral("Load"), &tool);
  for (QPushButton* button : {mainButton, toolButton}) {
    QObject::connect(button, &QPushButton::clicked,
                     [&dialogs] { dialogs.Show(MessageKind::Error, QStringLiteral("Cannot write")); });
  }
  tool.show();
  // Clicks first in the tool window, then in the main window. Each box must belong to the clicked
  // button's window and keep the stay-on-top flag while the tool window is shown.
  for (QPushButton* button : {toolButton, mainButton}) {
    BoxSeen seen;
    NoteNextBox(seen);
    // mouseClick delivers the click at once, so the box opens inside it and the queued timer runs
    // in the box's loop.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen.owner, button->window());
    EXPECT_TRUE(seen.onTop);
  }
  // With the tool window hidden there is nothing to stay above, so the box comes without the flag.
  tool.hide();
  BoxSeen seen;
  NoteNextBox(seen);
  QTest::mouseClick(mainButton, Qt::LeftButton);
  EXPECT_FALSE(seen.onTop) << "nothing to stay above";
}

}  // namespace
}  // namespace app::testing
