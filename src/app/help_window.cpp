/*
 * A top-level window titled "Help form" that holds one tab widget, named PageControl1 through
 * Named, and opens at 560 by 420 pixels.
 */
#include "app/help_window.h"

#include "app/named_widget.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Help form"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Named<QTabWidget>("PageControl1"));
  resize(560, 420);
}

}  // namespace app
