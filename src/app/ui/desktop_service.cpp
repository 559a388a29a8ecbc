#include "app/ui/desktop_service.h"

#include <QProcess>
#include <QStringList>

namespace app {

bool IsWebAddress(const QString& address) {
  static const QString kSchemes[] = {QStringLiteral("http://"), QStringLiteral("https://"),
                                     QStringLiteral("ftp://"), QStringLiteral("mailto:")};
  for (const QString& scheme : kSchemes) {
    if (address.startsWith(scheme, Qt::CaseInsensitive) && address.size() > scheme.size()) return true;
  }
  return false;
}

namespace {

// The text goes to the desktop's opener exactly as written, as one argument.
bool StartOpener(const QString& text) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{text});
}

}  // namespace

bool QtDesktop::OpenAddress(const QString& address) {
  return IsWebAddress(address) && StartOpener(address);
}

bool QtDesktop::OpenDocument(const QString& document) {
  return !document.isEmpty() && StartOpener(document);
}

}  // namespace app
