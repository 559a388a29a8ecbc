/*
 * Runs a Qt file dialog from a ScriptFileDialog's settings and turns a pipe-separated filter
 * string into Qt's filter syntax. execute builds a new dialog on each call. It watches that dialog
 * through an event filter so that the shown signal fires when the dialog appears, and it stores
 * the first selected path.
 */
#include "gui_bridge/widgets/script_file_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>

namespace gui_bridge {

bool ScriptFileDialog::execute() {
  QFileDialog dialog(QApplication::activeWindow(), title_, initialDir_, QtFileFilter(filter_));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (mode_ == Mode::kSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  dialog.installEventFilter(this);
  // On cancel, or when no file is selected, fileName_ keeps its earlier value.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName_ = dialog.selectedFiles().front();
  return true;
}

bool ScriptFileDialog::eventFilter(QObject*, QEvent* event) {
  // Returns false so the event still reaches the dialog.
  if (event->type() == QEvent::Show) emit shown();
  return false;
}

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // Reads name and pattern pairs; a trailing name with no patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      // "All|*.*" gives "All (*)".
      if (pattern.trimmed() == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace gui_bridge
