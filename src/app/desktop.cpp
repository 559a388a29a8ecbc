#include "app/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace app {
namespace {

bool OpenUrlText(const QString& text) {
  QUrl url(text, QUrl::TolerantMode);
  // Addresses such as www.host/file carry no scheme; the desktop needs one to pick a program.
  if (url.scheme().isEmpty()) url = QUrl::fromUserInput(text);
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace

bool QtDesktop::OpenAddress(const QString& address) {
  return OpenUrlText(address);
}

bool QtDesktop::OpenDocument(const QString& document) {
  const QFileInfo file(document);
  if (file.exists()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
  return OpenUrlText(document);
}

}  // namespace app
