#pragma once

#include <QObject>
#include <QString>

namespace gui_bridge {

// An open or save dialog's settings; .execute shows a modal QFileDialog made from them.
class ScriptFileDialog : public QObject {
  Q_OBJECT

 public:
  enum class Mode { kOpen, kSave };
  explicit ScriptFileDialog(Mode mode) : mode_(mode) {}

  void setTitle(const QString& title) { title_ = title; }
  void setInitialDir(const QString& dir) { initialDir_ = dir; }
  // Written "Text files|*.txt;*.log|All|*.*".
  void setFilter(const QString& filter) { filter_ = filter; }
  // The full path that the last accepted execute chose; empty before.
  QString fileName() const { return fileName_; }
  // Shows the dialog and waits; true when a file was chosen.
  bool execute();

 signals:
  void shown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Mode mode_;
  QString title_;
  QString initialDir_;
  QString filter_;
  QString fileName_;
};

// "Text files|*.txt;*.log|All|*.*" in Qt's form, "Text files (*.txt *.log);;All (*)". "*.*"
// means every file, as it does where the form comes from.
QString QtFileFilter(const QString& filter);

}  // namespace gui_bridge
