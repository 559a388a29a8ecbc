/*
 * Answers clipboard, focus and event calls through Qt. Only the clipboard calls may create a
 * QGuiApplication, and only when a display can be reached. The focus and event calls use an
 * application that already exists, and otherwise return 0 or do nothing.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "desktop/x_connection.h"
#include "tools/kivo/desktop_services.h"

namespace kivo_tool {
namespace {

bool DisplayReachable() {
  // A chosen Qt platform counts as reachable without asking X.
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  return std::getenv("DISPLAY") && static_cast<bool>(desktop::XConnection());
}

// The running application, or one made now when a display can be reached.
QGuiApplication* Application(bool create) {
  // qobject_cast gives nullptr when the running application is only a QCoreApplication.
  if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!create || !DisplayReachable()) return nullptr;
  // These are static because Qt needs argc and argv to stay valid as long as the application
  // lives; the application is made once and kept.
  static int argc = 1;
  static char name[] = "kivo";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
  return application.get();
}

}  // namespace

std::string ClipboardText() {
  if (!Application(true)) return {};
  return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardText(const std::string& text) {
  if (Application(true)) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::uint32_t FocusWindowId() {
  if (!Application(false)) return 0;
  const QWindow* window = QGuiApplication::focusWindow();
  return window ? static_cast<std::uint32_t>(window->winId()) : 0;
}

void ProcessQtEvents() {
  if (Application(false)) QCoreApplication::processEvents();
}

}  // namespace kivo_tool
