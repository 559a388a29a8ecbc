// The editor column's commands.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/ui/date_display.h"
#include "app/windows/main_window/main_window.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace app {
namespace {

// A memo gives its lines joined with LF; a comment keeps the line break it came with, and one
// that had none takes CR LF, the line break of the catalogue's other texts.
std::string WithLineBreaks(std::string text, const std::string& original) {
  // Only an original that has LF and no CR LF keeps the memo's bare LF. Any other original, one
  // with no line break at all included, gets CR put before each LF, so "a\nb" becomes "a\r\nb".
  const bool bareLf = original.find('\n') != std::string::npos && original.find("\r\n") == std::string::npos;
  if (bareLf) return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// Untouched fields keep their bytes even where the codec or the memo would change them.
RecordPanelValues TForm1::PanelValues() const {
  // If a widget's text still equals what ShowRecord put there, the stored bytes come back
  // unchanged. Only a changed text goes through state_.Bytes.
  auto take = [&](const QString& now, const QString& shown, const std::string& original) {
    return now == shown ? original : state_.Bytes(now);
  };
  const QString comment = Memo1->toPlainText();
  const QDateTime date = DateTimePicker2->dateTime();
  // The version field, the last value, has no such check: its text is converted anew each time.
  return {
      take(Edit1->text(), shownTexts_.name, shown_.Name),
      take(Edit2->text(), shownTexts_.typ, shown_.Typ),
      comment == shownTexts_.comment ? shown_.Comment : WithLineBreaks(state_.Bytes(comment), shown_.Comment),
      take(edit3->text(), shownTexts_.link, shown_.Link),
      date == shownTexts_.date ? shown_.Date : FromQDateTime(date),
      state_.Bytes(Edit5->text())};
}

bool TForm1::PanelEdited() const {
  // Record fields count as edited only while the panel shows the current record and that number is
  // still within the catalogue. A changed version field counts in any case.
  const bool onRecord =
      shownNumber_ >= 1 && shownNumber_ == state_.current && shownNumber_ <= state_.db.Count();
  const bool recordEdited = Edit1->text() != shownTexts_.name || Edit2->text() != shownTexts_.typ ||
                            Memo1->toPlainText() != shownTexts_.comment ||
                            edit3->text() != shownTexts_.link ||
                            DateTimePicker2->dateTime() != shownTexts_.date;
  return (onRecord && recordEdited) || Edit5->text() != shownVersion_;
}

bool TForm1::KeepPanelEdits() {
  // In viewer mode, or when nothing in the panel has changed, the caller's command goes on without
  // a question.
  if (!state_.settings.isEditor || !PanelEdited()) return true;
  const int n = state_.current;
  // With no current record in range, only the version field can hold edits, so the question names
  // it.
  const QString question = n >= 1 && n <= state_.db.Count()
                               ? QStringLiteral("Apply the changes to record %1?").arg(n)
                               : QStringLiteral("Apply the changes to the DB version?");
  // Yes stores the edits and No reloads the stored values over them. Cancel, or any other answer,
  // returns false so the caller skips its command.
  switch (state_.dialogs.Message(MessageKind::Confirmation, question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      Button6Click();
      return true;
    case MessageAnswer::No:
      ShowStored();
      return true;
    default:
      return false;
  }
}

void TForm1::Button1000Click() {
  if (KeepPanelEdits()) commands_.Add();
}

void TForm1::Button1001Click() {
  if (KeepPanelEdits()) commands_.Delete(state_.current);
}

void TForm1::Button6Click() {
  commands_.Apply(state_.current, PanelValues());
  // Reloading after Apply makes the stored values the new baseline, so PanelEdited turns false.
  ShowStored();
}

void TForm1::ShowStored() {
  ShowRecord(state_.current);
  // shownVersion_ is what PanelEdited compares the version field against.
  shownVersion_ = state_.Text(state_.db.Version());
  Edit5->setText(shownVersion_);
}

void TForm1::Button12Click() {
  // Runs without KeepPanelEdits. The clipboard text is handed over in the catalogue's bytes.
  commands_.CreateGroup(state_.Bytes(QGuiApplication::clipboard()->text()));
}

void TForm1::Button101Click() {
  // The callback puts each record number that the processing reports into the panel.
  if (KeepPanelEdits()) commands_.ProcessGroup([this](int n) { ShowRecord(n); });
}

void TForm1::Button13Click() {
  if (KeepPanelEdits()) commands_.Load();
  // The caption is refreshed whether the load went ahead or was cancelled.
  ShowFileState();
}

void TForm1::LoadRecent(const std::string& file) {
  if (KeepPanelEdits()) commands_.LoadRecent(file);
  ShowFileState();
}

void TForm1::Button14Click() {
  // Save does not ask about panel edits, so text not yet applied does not go into the file.
  commands_.Save();
  ShowFileState();
}

void TForm1::Undo() {
  if (KeepPanelEdits()) commands_.Undo();
}

void TForm1::Redo() {
  if (KeepPanelEdits()) commands_.Redo();
}

void TForm1::FollowRenumbering(int number, int shift) {
  // Each row takes its new number from Renumbered. A row that comes back as 0 is dropped from the
  // list.
  std::erase_if(rows_, [&](catalogue::TResultRow& row) {
    row.No = Renumbered(row.No, number, shift);
    return row.No == 0;
  });
  // ShowChange reads this flag to refill the list once, then clears it.
  resultsRenumbered_ = true;
}

void TForm1::ShowResults() {
  FillResultList(rows_);
  Label14->setText(QStringLiteral("Result count: %1").arg(rows_.size()));
}

// After a change, an undo or a redo: the panel shows the current record, unless it holds edits that
// the change left alone, and the list the records' new numbers.
void TForm1::ShowChange() {
  // Edits still in the panel stay on screen instead of being overwritten by the stored record.
  if (!PanelEdited()) ShowStored();
  if (resultsRenumbered_) ShowResults();
  resultsRenumbered_ = false;
  ShowFileState();
}

void TForm1::ShowFileState() {
  // In viewer mode the caption is left as it is.
  if (!state_.settings.isEditor) return;
  const std::string& file = commands_.History().File();
  const QString name = QFileInfo(QFile::decodeName(file.c_str())).fileName();
  // "[*]" marks where Qt puts the modified mark that setWindowModified switches on or off.
  setWindowTitle(file.empty() ? QStringLiteral("Lumarest EDITOR[*]")
                              : QStringLiteral("Lumarest EDITOR - %1[*]").arg(name));
  setWindowModified(commands_.History().Modified());
}

}  // namespace app
