// What the mail windows ask of the main window.
#include "app/windows/main_window/main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace app {

int TForm1::SearchNameAndComment(const QString& keywords) {
  Edit4->setText(keywords);
  CheckBox1->setChecked(true);
  CheckBox3->setChecked(true);
  RadioAnd->setChecked(true);
  Button4Click();
  return static_cast<int>(rows_.size());
}

}  // namespace app
