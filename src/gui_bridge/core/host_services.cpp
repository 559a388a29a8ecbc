/*
 * Answers the host queries that need only Qt: the primary screen's size, processing of pending
 * events, the focused window's id and clipboard text. It also maps the engine host's message
 * dialog codes to the message box's kinds and buttons, and the box's answers back to result codes.
 * Clipboard text crosses through the caller's TextConversion, from script bytes to QString and
 * back. On the xcb platform it travels as UTF-8 through desktop::SharedClipboard instead of Qt's
 * clipboard.
 */
#include "gui_bridge/core/host_services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "desktop/clipboard.h"
#include "engine/host.h"

namespace gui_bridge {

int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().width() : 0;
}

int ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().height() : 0;
}

void ProcessEvents() {
  QCoreApplication::processEvents();
}

std::uint32_t FocusedWindowId() {
  const QWindow* window = QGuiApplication::focusWindow();
  // The native id is cut down to 32 bits; 0 doubles as the answer when no window of the program
  // has focus.
  return window ? static_cast<std::uint32_t>(window->winId()) : 0;
}

// On X the desktop's clipboard, so that each call sees what other programs did a moment ago and
// other programs get the text while the script is busy; Qt's own elsewhere.
desktop::Clipboard* DesktopClipboard() {
  // Any platform name other than "xcb" yields null, which sends both clipboard calls to Qt's own
  // clipboard.
  return QGuiApplication::platformName() == QLatin1String("xcb") ? desktop::SharedClipboard() : nullptr;
}

std::string ClipboardText(const TextConversion& text) {
  if (desktop::Clipboard* clipboard = DesktopClipboard()) {
    // Nothing: Qt holds it, and knows what it holds.
    if (const auto utf8 = clipboard->Text()) return text.FromQt(QString::fromStdString(*utf8));
  }
  // Also reached on X whenever the desktop clipboard gives no text.
  return text.FromQt(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const TextConversion& text, const std::string& bytes) {
  if (desktop::Clipboard* clipboard = DesktopClipboard()) {
    // The script bytes are converted to a QString first and then to UTF-8 for the desktop
    // clipboard.
    clipboard->SetText(text.ToQt(bytes).toStdString());
    return;
  }
  QGuiApplication::clipboard()->setText(text.ToQt(bytes));
}

MessageKind KindOfDialogType(int type) {
  switch (type) {
    case engine::Host::kConfirmation:
      return MessageKind::Confirmation;
    case engine::Host::kWarning:
      return MessageKind::Warning;
    case engine::Host::kError:
      return MessageKind::Error;
    default:
      // Unknown type codes show as information rather than failing.
      return MessageKind::Information;
  }
}

MessageButtons ButtonsOfDialog(int buttons) {
  switch (buttons) {
    case engine::Host::kOk:
      return MessageButtons::Ok;
    case engine::Host::kYesNo:
      return MessageButtons::YesNo;
    default:
      return MessageButtons::None;
  }
}

int DialogResultOf(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Yes:
      return engine::Host::kResultYes;
    case MessageAnswer::No:
      return engine::Host::kResultNo;
    case MessageAnswer::Ok:
      return engine::Host::kResultOk;
    default:
      // Any other answer, such as a box closed without a choice, becomes the host's other-result
      // code.
      return engine::Host::kResultOther;
  }
}

}  // namespace gui_bridge
