#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace app {

struct AppState;

// A function that the catalogue's scripts can call.
struct LibraryFunction {
  QString library;
  QString name;
  QString params;       // "string to,string from"; empty for none
  QString result;       // the result word of its Doc, such as "int" or "none"
  QString description;  // the rest of its Doc
};

// What the catalogue's scripts find declared, read from a program declared exactly as the script
// host declares the programs it runs, so that completion and the function list show what runs.
// Read on first use: the viewer may never need it.
class LibraryCatalogue {
 public:
  explicit LibraryCatalogue(AppState& state) : state_(state) {}

  // In declaration order.
  const std::vector<LibraryFunction>& Functions();
  // The variables that the libraries declare for scripts, such as pi or mbyesno.
  const QStringList& Constants();

 private:
  void Read();

  AppState& state_;
  bool read_ = false;
  std::vector<LibraryFunction> functions_;
  QStringList constants_;
};

}  // namespace app
