#include "gui_bridge/core/host_services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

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
  return window ? static_cast<std::uint32_t>(window->winId()) : 0;
}

std::string ClipboardText(const TextConversion& text) {
  return text.FromQt(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const TextConversion& text, const std::string& bytes) {
  QGuiApplication::clipboard()->setText(text.ToQt(bytes));
}

}  // namespace gui_bridge
