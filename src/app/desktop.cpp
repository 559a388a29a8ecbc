#include "app/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace app {

bool QtDesktop::OpenAddress(const QString& address) {
  QUrl url(address, QUrl::TolerantMode);
  // Addresses such as www.host/file carry no scheme; the desktop needs one to pick a program.
  if (url.scheme().isEmpty()) url = QUrl::fromUserInput(address);
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace app
