#include "app/ui/desktop_service.h"

#include <QProcess>
#include <QStringList>

#include "catalogue/link_scheme.h"

namespace app {

bool IsWebAddress(const QString& address) {
  return catalogue::OpenedScheme(address.toUtf8().toStdString()) != catalogue::LinkScheme::kNone;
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
