#pragma once

#include <QString>

namespace app {

// Hands an address to the desktop, which opens it with the user's default application.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // False when the desktop could not open it.
  virtual bool OpenAddress(const QString& address) = 0;
  // A file, a folder or an address of any kind, opened as a script asks (shelltodoc).
  virtual bool OpenDocument(const QString& document) = 0;
};

// True for the addresses the program hands to the desktop (catalogue::OpenedScheme).
bool IsWebAddress(const QString& address);

// Through xdg-open, with the address exactly as written as its one argument: no shell sees it, and
// nothing rewrites it on the way. Refuses what IsWebAddress refuses.
class QtDesktop final : public Desktop {
 public:
  bool OpenAddress(const QString& address) override;
  bool OpenDocument(const QString& document) override;
};

}  // namespace app
