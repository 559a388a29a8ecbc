/*
 * Builds and runs a modal QMessageBox for ShowMessageBox. The message kind picks the icon and
 * caption. The button set picks the standard buttons, an optional extra "Always" button and the
 * default button. After exec the clicked button is mapped back to a MessageAnswer, and a box
 * closed without a mapped button falls back to AnswerWithoutButton. Before the box runs,
 * StayAboveOnTopWindows gives it the stay-on-top flag when another visible top-level window
 * already has one.
 */
#include "gui_bridge/widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace gui_bridge {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Confirmation:
      return QMessageBox::Question;
    case MessageKind::Plain:
      break;
  }
  // Plain leaves the switch by break and gets no icon; the return after the switch also catches
  // any value outside the enum.
  return QMessageBox::NoIcon;
}

QString TitleOf(MessageKind kind, const QString& programName) {
  switch (kind) {
    case MessageKind::Information:
      return QStringLiteral("Information");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Error:
      return QStringLiteral("Error");
    case MessageKind::Confirmation:
      return QStringLiteral("Confirm");
    case MessageKind::Plain:
      break;
  }
  // Only a plain box carries the program's name; Warning, for example, gives "Warning" whatever
  // programName holds.
  return programName;
}

// QMessageBox refuses to close without an escape button; a box without buttons closes from its
// title bar instead.
class MessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // A box with buttons keeps QMessageBox's own close handling; a box without any goes through
    // QDialog's, which lets the title bar end it.
    if (buttons().isEmpty()) return QDialog::closeEvent(event);
    QMessageBox::closeEvent(event);
  }
};

}  // namespace

MessageAnswer ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons,
                             const QString& programName) {
  MessageBox box(IconOf(kind), TitleOf(kind, programName), text, QMessageBox::NoButton, parent);
  // Set only for YesNoAlways, because that is the one custom button whose click standardButton
  // cannot report.
  QAbstractButton* always = nullptr;
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::YesNoAlways:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      always = box.addButton(QStringLiteral("Always for this script"), QMessageBox::AcceptRole);
      // With No as the default, Enter answers No rather than Yes or Always.
      box.setDefaultButton(QMessageBox::No);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MessageButtons::SaveDiscardCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Save);
      break;
    case MessageButtons::None:
      // Without this, Qt adds an OK button of its own.
      box.setStandardButtons(QMessageBox::NoButton);
      break;
  }
  StayAboveOnTopWindows(box);
  box.exec();
  // Tested before standardButton, which gives NoButton for the custom button and would otherwise
  // drop it to the fallback.
  if (always && box.clickedButton() == always) return MessageAnswer::Always;
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Save:
      return MessageAnswer::Save;
    case QMessageBox::Discard:
      return MessageAnswer::Discard;
    default:
      break;
  }
  // Reached when no standard button was clicked, for example when the title bar closed the box; a
  // YesNo box then answers No.
  return AnswerWithoutButton(buttons);
}

void StayAboveOnTopWindows(QWidget& dialog) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  // The dialog itself is excluded, and hidden windows do not count even if they carry the
  // stay-on-top flag.
  const bool onTopShown = std::any_of(windows.begin(), windows.end(), [&](const QWidget* window) {
    return window != &dialog && window->isVisible() &&
           window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  });
  // The flag is only added here, never cleared, and it is set before exec so the box shows with
  // it.
  if (onTopShown) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace gui_bridge
