#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QsciScintilla;

namespace app {

class DialogService;

// The find dialog of the script editor or, made `replacing`, its find-and-replace dialog. Not
// modal: it works on the editor it was last opened for, from the caret or the selection on, and
// wraps around the text. A search without a hit says "Text not found".
class FindDialog final : public QDialog {
  Q_OBJECT

 public:
  FindDialog(DialogService& dialogs, bool replacing, QWidget* parent);

  // Shows the dialog for `editor`, with the selected text, if it is on one line, to find.
  void Open(QsciScintilla& editor);

 public slots:
  void FindNext();
  // Replaces the selection when it is the text to find, then finds the next one.
  void Replace();
  void ReplaceAll();

 private:
  bool Find(bool forward, bool wrap);
  bool SelectionMatches() const;
  void NotFound();

  DialogService& dialogs_;
  QsciScintilla* editor_ = nullptr;
  QLineEdit* findText_ = nullptr;
  QLineEdit* replaceText_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QRadioButton* down_ = nullptr;
};

}  // namespace app
