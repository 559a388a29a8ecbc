// The mode, browsing, searching and following links.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/config/ini_file.h"
#include "app/scripting/script_host.h"
#include "app/ui/date_display.h"
#include "app/ui/desktop_service.h"
#include "app/ui/screenful.h"
#include "app/windows/main_window/main_window.h"
#include "catalogue/group_page.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <limits>

namespace app {

// Editors only get the file state. For searchers the menu bar goes, the Load and Save shortcuts
// are disabled, and the date controls are hidden; the lookup by name needs BuildActions to have
// run.
void TForm1::ShowMode() {
  if (state_.settings.isEditor) return ShowFileState();
  setWindowTitle(QStringLiteral("LUMAREST search engine"));
  menuBar_->hide();
  for (const char* editing : {"Load", "Save"}) findChild<QAction*>(QLatin1String(editing))->setEnabled(false);
  Panel7->hide();
  Label21->hide();
  DateTimePicker2->hide();
}

void TForm1::ShowLoaded(int distinctLinks) {
  ShowRecord(state_.current);
  Label16->setText(QString::number(distinctLinks));
}

void TForm1::ShowRecord(int n) {
  // Zero, negative and above-count numbers all lead here; the panel is cleared and shownNumber_
  // becomes 0.
  if (n <= 0 || n > state_.db.Count()) {
    // Above count the slot holds no record: the panel shows what it shows for none.
    ClearRecordPanel();
    shownNumber_ = 0;
    Label5->setText(QStringLiteral("empty database"));
    return;
  }
  const catalogue::TDBItem& item = state_.db.Item(n);
  shownNumber_ = n;
  // The shown copy and its texts are what later edits are compared with.
  shown_ = item;
  shownTexts_ = {state_.Text(item.Name), state_.Text(item.Typ), state_.Text(item.Comment),
                 state_.Text(item.Link), ToQDateTime(item.Date)};
  Edit1->setText(shownTexts_.name);
  Edit2->setText(shownTexts_.typ);
  Memo1->setPlainText(shownTexts_.comment);
  // Comment and date are read back from the widgets, so an unchanged panel matches these texts
  // even when a widget alters the text or date it is given.
  shownTexts_.comment = Memo1->toPlainText();
  edit3->setText(shownTexts_.link);
  Label17->setText(Screenful(shownTexts_.link));
  DateTimePicker2->setDateTime(shownTexts_.date);
  shownTexts_.date = DateTimePicker2->dateTime();
  const QString version = state_.Text(state_.db.Version());
  Edit5->setText(version);
  shownVersion_ = version;
  Label26->setText(version);
  Label9->setText(DateStampText(item.Date));
  ShowLastLinkCheck(item.Link);
  // For example "3/120": the record number over the catalogue's count.
  Label5->setText(QStringLiteral("%1/%2").arg(n).arg(state_.db.Count()));
}

void TForm1::ShowLastLinkCheck(const std::string& link) {
  if (state_.settings.isEditor) return;
  // The results are read once on first use and kept for the window's life; checks that finish
  // later do not change what this label shows.
  if (!lastLinkCheck_) lastLinkCheck_.emplace(state_.paths.dataFile);
  Label27->setText(state_.Text(lastLinkCheck_->Describe(link)));
  // An empty description, a link never checked, hides the label.
  Label27->setVisible(!Label27->text().isEmpty());
}

// The record number is left to the caller; only the panel and the shown copies are reset.
void TForm1::ClearRecordPanel() {
  shown_ = {};
  shownTexts_ = {};
  Edit1->clear();
  Edit2->clear();
  Memo1->clear();
  edit3->clear();
  Label27->hide();
}

// Next record, wrapping from last to first. Panel edits are settled first and a refusal stops the
// move. With no records n is 1, above the count, so the empty panel is shown.
void TForm1::Button2Click() {
  if (!KeepPanelEdits()) return;
  int n = state_.current + 1;
  if (n > state_.db.Count()) n = 1;
  state_.current = n;
  ShowRecord(n);
}

// Previous record, wrapping from first to last: with 5 records and record 1 current, n becomes 5.
void TForm1::Button3Click() {
  if (!KeepPanelEdits()) return;
  int n = state_.current - 1;
  if (n < 1) n = state_.db.Count();
  state_.current = n;
  ShowRecord(n);
}

void TForm1::Button8Click() {
  if (!KeepPanelEdits()) return;
  const QString answer =
      state_.dialogs.InputBox(QStringLiteral("Goto DB item no..."),
                              QStringLiteral("Enter valid item index (integer)"), QStringLiteral("0"));
  // Parsed as a wider integer and checked against the int range before narrowing; text that does
  // not parse gives the error box.
  const auto number = ParseIniInteger(answer.trimmed().toStdString());
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
    state_.dialogs.Show(MessageKind::Error, QStringLiteral("You entered invalid DB item no."));
    return;
  }
  int n = static_cast<int>(*number);
  // Clamped: 250 with 120 records shows record 120; 0 or -3 becomes 0, which shows the empty
  // panel.
  if (n > state_.db.Count()) n = state_.db.Count();
  if (n < 1) n = 0;
  state_.current = n;
  ShowRecord(n);
}

catalogue::TSearchCriteria TForm1::SearchCriteria() const {
  catalogue::TSearchCriteria criteria;
  criteria.text = state_.Bytes(Edit4->text());
  criteria.inName = CheckBox1->isChecked();
  criteria.inTyp = CheckBox2->isChecked();
  criteria.inComment = CheckBox3->isChecked();
  criteria.inLink = CheckBox4->isChecked();
  criteria.op = RadioAnd->isChecked() ? catalogue::SearchOperator::kAnd : catalogue::SearchOperator::kOr;
  criteria.caseSensitive = CheckBox5->isChecked();
  criteria.applyDate = CheckBox6->isChecked();
  // The picker's day goes through DateCriterionOnDay, the same conversion that SetDateCriterion
  // uses to fill the picker.
  criteria.date = catalogue::DateCriterionOnDay(FromQDateTime(DateTimePicker1->dateTime()));
  return criteria;
}

void TForm1::Button4Click() {
  rows_ = catalogue::RunSearch(state_.db, SearchCriteria(), state_.sort);
  ListRows();
}

// Rows from elsewhere, such as the link check, are put into the current sort order before listing.
void TForm1::ShowResultRows(std::vector<catalogue::TResultRow> rows) {
  rows_ = std::move(rows);
  catalogue::SortRows(rows_, state_.sort);
  ListRows();
}

void TForm1::ListRows() {
  FillResultList(rows_);
  Label14->setText(QStringLiteral("Result count: %1").arg(rows_.size()));
}

void TForm1::FillResultList(const std::vector<catalogue::TResultRow>& rows) {
  const int column = state_.sort.Column();
  // The header arrow follows the sort state; with no sort column the index is -1, which hides the
  // arrow.
  lb1->header()->setSortIndicator(column == catalogue::TSortState::kNoColumn ? -1 : column,
                                  state_.sort.Descending(column) ? Qt::DescendingOrder : Qt::AscendingOrder);
  lb1->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const catalogue::TResultRow& row : rows) {
    items.append(new QTreeWidgetItem({Screenful(state_.Text(row.Name)), Screenful(state_.Text(row.Type)),
                                      Screenful(state_.Text(row.Comment)), Screenful(state_.Text(row.Link)),
                                      QString::number(row.No)}));
  }
  lb1->addTopLevelItems(items);
}

void TForm1::lb1ColumnClick(int column) {
  state_.sort.ColumnClick(column);
  // A click that maps to no column only updates the sort state; otherwise the rows are resorted
  // and redrawn without searching again.
  if (column == catalogue::TSortState::kNoColumn) return;
  catalogue::SortRows(rows_, state_.sort);
  FillResultList(rows_);
}

void TForm1::lb1Click() {
  const QTreeWidgetItem* row = lb1->currentItem();
  if (row == nullptr) return;
  bool valid = false;
  // The fifth column holds the record number as text; if it is not a number, the click is ignored.
  const int n = row->text(4).toInt(&valid);
  // The row of the record on show keeps what the user typed into the panel.
  if (!valid || (n == state_.current && PanelEdited()) || !KeepPanelEdits()) return;
  state_.current = n;
  ShowRecord(n);
}

std::vector<int> TForm1::ResultNumbers() const {
  std::vector<int> numbers;
  // Record numbers in the order the list shows them; a cell that is not a number gives 0.
  for (int i = 0; i < lb1->topLevelItemCount(); ++i) numbers.push_back(lb1->topLevelItem(i)->text(4).toInt());
  return numbers;
}

void TForm1::OpenAddress(const std::string& address) {
  const QString text = state_.Text(address);
  // Addresses that IsWebAddress rejects and failures of the desktop service get the same error
  // box.
  if (!IsWebAddress(text) || !state_.desktop.OpenAddress(text)) {
    state_.dialogs.Show(MessageKind::Error, QStringLiteral("Error occured, sorry."));
  }
}

void TForm1::Button10Click() {
  // Does nothing unless the current number points at a record.
  if (state_.current < 1 || state_.current > state_.db.Count()) return;
  OpenAddress(state_.db.Item(state_.current).Link);
}

void TForm1::Button11Click() {
  if (state_.current < 1 || state_.current > state_.db.Count()) return;
  const std::string page = catalogue::GroupPage(state_.db.Item(state_.current).Link);
  // An empty group page opens nothing and shows no error.
  if (!page.empty()) OpenAddress(page);
}

void TForm1::Button7Click() {
  state_.dialogs.Show(MessageKind::Plain,
                      QStringLiteral("Lumarest data SEARCH ENGINE v0.16.2a.\n"
                                     "A catalogue of software download links, kept by its updaters."));
}

void TForm1::SpeedButton3Click() {
  state_.dialogs.Show(
      MessageKind::Warning,
      QStringLiteral("Please proceed this operation only once!, because you will recieve multiple mails."));
  OpenAddress(state_.settings.addresses.DirectUpdatesAddress());
}

void TForm1::Label25Click() {
  OpenAddress(state_.settings.addresses.webPage);
}

void TForm1::Label10Click() {
  OpenAddress("mailto:" + state_.settings.addresses.mail);
}

// A finish script decides, unless the user does not let it run; otherwise the user does. A
// maintainer with unsaved changes is asked about them instead.
bool TForm1::FormCloseQuery() {
  const std::string& finish = state_.storedScripts.finish;
  if (!state_.settings.isEditor && !state_.scriptTexts.ForSaving().finish.empty() &&
      scripts_.MayRun(finish, ScriptKind::kFinish))
    return RunScriptPB(finish, false);
  if (state_.settings.isEditor) {
    if (!KeepPanelEdits()) return false;
    if (commands_.History().Modified()) return commands_.MayLeave(QStringLiteral("quitting"));
  }
  return state_.dialogs.AskYesNo(QStringLiteral("Sure you want to quit Lumarest?"));
}

void TForm1::FormClose() {
  EndStartScript();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A close asked for while the close query runs (from a script, or a second click) waits for its answer.
  if (closeQueryRunning_) {
    event->ignore();
    return;
  }
  closeQueryRunning_ = true;
  const bool mayClose = FormCloseQuery();
  closeQueryRunning_ = false;
  if (!mayClose) {
    event->ignore();
    return;
  }
  // The start script is ended only after the close has been accepted; closeAccepted then tells
  // listeners.
  event->accept();
  FormClose();
  emit closeAccepted();
}

void TForm1::SetDateCriterion(common::DateTime latestRecordDate) {
  DateTimePicker1->setDateTime(ToQDateTime(catalogue::DateCriterionOnDay(latestRecordDate)));
}

void TForm1::EndStartScript() {
  scripts_.EndStartScript();
}

bool TForm1::RunScriptPB(const std::string& text, bool canClose) {
  return scripts_.RunScriptPB(text, canClose);
}

}  // namespace app
