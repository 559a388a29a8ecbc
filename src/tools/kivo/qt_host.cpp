/*
 * Shows the console host's dialogs as Qt message boxes and input dialogs when window dialogs are
 * asked for; otherwise it passes each call to ConsoleHost unchanged. The constructor installs the
 * message filter before it creates the QApplication, and the QApplication lives as long as the
 * host. Text crosses between std::string and QString through one shared UTF-8 conversion object.
 */
#include "tools/kivo/qt_host.h"

#include <QInputDialog>

#include <cstdio>

#include "gui_bridge/core/text_conversion.h"
#include "gui_bridge/widgets/message_box.h"

namespace kivo {
namespace {

// Not const because argv_ holds char*. QApplication needs argc and argv to stay valid for its
// whole life, and this static name and the members argc_ and argv_ do.
char kProgramName[] = "kivo";
const gui_bridge::TextConversion kText;

// Standard error carries the script's error lines; Qt's own notes and warnings would only bury
// them. Critical and fatal messages still get through.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Plain return drops the message; anything not listed, such as critical or fatal, is formatted
  // with Qt's own pattern.
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "kivo: %s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

QtHost::QtHost(std::FILE* in, std::FILE* out, std::FILE* err, bool windowDialogs)
    : WithQtDesktop(in, out, err), argv_{kProgramName, nullptr}, windowDialogs_(windowDialogs) {
  // Installed before the QApplication exists, so Qt's messages from start-up are filtered too.
  qInstallMessageHandler(KeepQtQuiet);
  application_ = std::make_unique<QApplication>(argc_, argv_);
  // kivo ends when the script's last form closes, not when any window does.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtHost::~QtHost() = default;

void QtHost::ShowMessage(const std::string& text) {
  if (!windowDialogs_) return ConsoleHost::ShowMessage(text);
  gui_bridge::ShowMessageBox(QApplication::activeWindow(), gui_bridge::MessageKind::Plain, kText.ToQt(text),
                             gui_bridge::MessageButtons::Ok, kProgramName);
}

std::string QtHost::InputBox(const std::string& caption, const std::string& prompt,
                             const std::string& initial) {
  if (!windowDialogs_) return ConsoleHost::InputBox(caption, prompt, initial);
  bool accepted = false;
  const QString answer =
      QInputDialog::getText(QApplication::activeWindow(), kText.ToQt(caption), kText.ToQt(prompt),
                            QLineEdit::Normal, kText.ToQt(initial), &accepted);
  // A cancelled dialog gives back the initial text, not an empty string.
  return accepted ? kText.FromQt(answer) : initial;
}

int QtHost::MessageDlg(const std::string& text, int type, int buttons) {
  if (!windowDialogs_) return ConsoleHost::MessageDlg(text, type, buttons);
  const gui_bridge::MessageAnswer answer =
      gui_bridge::ShowMessageBox(QApplication::activeWindow(), gui_bridge::KindOfDialogType(type),
                                 kText.ToQt(text), gui_bridge::ButtonsOfDialog(buttons), kProgramName);
  return gui_bridge::DialogResultOf(answer);
}

const gui_bridge::TextConversion& QtHost::Conversion() const {
  return kText;
}

}  // namespace kivo
