#pragma once

#include <QString>

namespace app {

// Hands an address to the desktop, which opens it with the user's default application.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // False when the desktop could not open it.
  virtual bool OpenAddress(const QString& address) = 0;
  // A file that exists, or else an address of any kind, opened as a script asks (shelltodoc).
  virtual bool OpenDocument(const QString& document) = 0;
};

// Through QDesktopServices: the text becomes a URL and never reaches a shell command line.
class QtDesktop final : public Desktop {
 public:
  bool OpenAddress(const QString& address) override;
  bool OpenDocument(const QString& document) override;
};

}  // namespace app
