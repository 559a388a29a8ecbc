/*
 * Builds a modeless Find or Replace dialog that works on the QsciScintilla that Open last gave it.
 * FindNext, Replace and ReplaceAll all go through Find, which starts from the current selection,
 * so repeated calls step from hit to hit. Replace puts in text only while the selection still
 * equals the search text. A search that finds nothing is reported through DialogService. The
 * search buttons are enabled only while the search text is non-empty.
 */
#include "app/editor/find_dialog.h"

#include "app/ui/dialog_service.h"
#include "app/ui/named_widget.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

FindDialog::FindDialog(DialogService& dialogs, bool replacing, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(replacing ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
  setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
  // Modeless, so the script can be edited while the dialog stays open.
  setModal(false);

  auto* fields = new QFormLayout;
  findText_ = Described(Named<QLineEdit>("FindText"), "Find what", "The text to look for");
  fields->addRow(QStringLiteral("Find what:"), findText_);
  if (replacing) {
    // replaceText_ exists only when replacing. Replace and ReplaceAll can only be reached through
    // buttons made under the same condition.
    replaceText_ = Described(Named<QLineEdit>("ReplaceText"), "Replace with", "The text that replaces it");
    fields->addRow(QStringLiteral("Replace with:"), replaceText_);
  }
  wholeWord_ = Described(Named<QCheckBox>("WholeWord", QStringLiteral("Match whole word only")),
                         "Finds the text only where it is a word of its own");
  matchCase_ = Described(Named<QCheckBox>("MatchCase", QStringLiteral("Match case")),
                         "Upper and lower case letters have to match");
  auto* direction = Described(Named<QGroupBox>("Direction", QStringLiteral("Direction")), "Direction",
                              "Whether to look towards the start or the end of the script");
  auto* up = Described(Named<QRadioButton>("Up", QStringLiteral("Up")), "Looks towards the start");
  down_ = Described(Named<QRadioButton>("Down", QStringLiteral("Down")), "Looks towards the end");
  down_->setChecked(true);
  auto* directions = new QHBoxLayout(direction);
  directions->addWidget(up);
  directions->addWidget(down_);

  auto* options = new QVBoxLayout;
  options->addLayout(fields);
  options->addWidget(wholeWord_);
  options->addWidget(matchCase_);
  options->addWidget(direction);
  options->addStretch();

  auto* buttons = new QVBoxLayout;
  QPushButton* findNext = Described(AddButton(buttons, this, "FindNext", "Find Next", &FindDialog::FindNext),
                                    "Selects the next hit");
  findNext->setDefault(true);
  QList<QPushButton*> needText = {findNext};
  if (replacing) {
    needText << Described(AddButton(buttons, this, "ReplaceOne", "Replace", &FindDialog::Replace),
                          "Replaces the selected hit and selects the next one");
    needText << Described(AddButton(buttons, this, "ReplaceAll", "Replace All", &FindDialog::ReplaceAll),
                          "Replaces every hit in the script");
  }
  auto* cancel = Described(Button("Cancel", "Cancel"), "Closes this dialog");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto enable = [needText](const QString& text) {
    for (QPushButton* button : needText) button->setEnabled(!text.isEmpty());
  };
  connect(findText_, &QLineEdit::textChanged, this, enable);
  // Run once with empty text, so the search buttons start disabled.
  enable({});

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(options, 1);
  layout->addLayout(buttons);
}

void FindDialog::Open(QsciScintilla& editor) {
  // Kept as a pointer: later searches act on this editor.
  editor_ = &editor;
  const QString selected = editor.selectedText();
  // Only a single-line selection is copied, since the field holds one line.
  if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n'))) findText_->setText(selected);
  show();
  raise();
  activateWindow();
  findText_->setFocus();
  findText_->selectAll();
}

void FindDialog::FindNext() {
  // Wraps past the end or start of the script.
  if (!Find(down_->isChecked(), true)) NotFound();
}

void FindDialog::Replace() {
  if (editor_ == nullptr) return;
  // The first press after Open only selects a hit; a later press replaces it once the selection
  // matches.
  if (SelectionMatches()) editor_->replaceSelectedText(replaceText_->text());
  FindNext();
}

void FindDialog::ReplaceAll() {
  if (editor_ == nullptr || findText_->text().isEmpty()) return;
  // Starts from the top, and searches without wrapping, so the loop stops at the end instead of
  // passing over replaced text again.
  editor_->setCursorPosition(0, 0);
  int replaced = 0;
  editor_->beginUndoAction();
  // Each search starts behind the text just put in, which may hold the text to find itself.
  while (Find(true, false)) {
    editor_->replaceSelectedText(replaceText_->text());
    ++replaced;
  }
  editor_->endUndoAction();
  // The whole run undoes in one step.
  if (replaced == 0) NotFound();
}

// From the end of the selection forward, or from its start backward.
bool FindDialog::Find(bool forward, bool wrap) {
  const QString text = findText_->text();
  if (editor_ == nullptr || text.isEmpty()) return false;
  int line = 0;
  int index = 0;
  int lineFrom = 0;
  int indexFrom = 0;
  int lineTo = 0;
  int indexTo = 0;
  editor_->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
  // QScintilla reports -1 when nothing is selected; the cursor is the start then.
  if (lineFrom < 0) {
    editor_->getCursorPosition(&line, &index);
  } else {
    // Forward starts at the selection's end so the current hit is not found again; backward starts
    // at its start.
    line = forward ? lineTo : lineFrom;
    index = forward ? indexTo : indexFrom;
  }
  // The search text is literal, not a regular expression. findFirst selects the hit, which Replace
  // and the next Find start from.
  return editor_->findFirst(text, false, matchCase_->isChecked(), wholeWord_->isChecked(), wrap, forward,
                            line, index);
}

bool FindDialog::SelectionMatches() const {
  const Qt::CaseSensitivity cs = matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const QString selected = editor_->selectedText();
  // Case follows the match-case box; whole-word is not checked here.
  return !selected.isEmpty() && selected.compare(findText_->text(), cs) == 0;
}

void FindDialog::NotFound() {
  dialogs_.Show(MessageKind::Plain, QStringLiteral("Text not found"));
}

}  // namespace app
