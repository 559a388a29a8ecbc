/*
 * Passes addresses and documents to xdg-open as a detached process. OpenAddress first limits the
 * text to http, https, ftp and mailto addresses; OpenDocument refuses only empty text.
 */
#include "app/desktop.h"

#include <QProcess>
#include <QStringList>

namespace app {

bool IsWebAddress(const QString& address) {
  static const QString kNetworkSchemes[] = {QStringLiteral("http://"), QStringLiteral("https://"),
                                            QStringLiteral("ftp://")};
  for (const QString& scheme : kNetworkSchemes) {
    if (address.startsWith(scheme, Qt::CaseInsensitive) && address.size() > scheme.size()) return true;
  }
  const QString mail = QStringLiteral("mailto:");
  return address.startsWith(mail, Qt::CaseInsensitive) && address.size() > mail.size();
}

namespace {

// The text goes to the desktop's opener exactly as written, as one argument.
bool StartOpener(const QString& text) {
  // The result says only whether the process started, not whether the opener managed to open the
  // text.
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
