#pragma once

#include <QWidget>

namespace app {

// "Help form": the window that holds the help pages. Scripts reach it as helpform.
class TForm2 final : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent);
};

}  // namespace app
