#pragma once

#include "app/commands/record_edits.h"
#include "app/windows/last_link_check.h"
#include "catalogue/search.h"
#include "common/date_time.h"

#include <QDateTime>
#include <QWidget>

#include <vector>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace app {

struct AppState;
class CatalogueCommands;
class ScriptHost;

// The main window: record panel, search window, result list, bottom bar, command panel and, in
// editor mode, the editor column. Closing it ends the program.
class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  TForm1(AppState& state, CatalogueCommands& commands, ScriptHost& scripts, QWidget* parent = nullptr);

  // The caption and columns of the mode that the settings chose.
  void ShowMode();
  // In editor mode the caption names the catalogue's file, with a * while it has unsaved changes.
  void ShowFileState();
  // Before the panel shows another record or the catalogue changes under it: edits the user typed
  // into the panel are applied, dropped, or (false) kept while the command is cancelled.
  bool KeepPanelEdits();
  // After the start-up load: the current record, and the number of distinct links.
  void ShowLoaded(int distinctLinks);

  void ShowRecord(int n);
  // The record numbers listed in the result list, top to bottom.
  std::vector<int> ResultNumbers() const;
  // Fills the result list with `rows`, in the list's sort order, and shows their count.
  void ShowResultRows(std::vector<catalogue::TResultRow> rows);
  // The request window's catalogue check: the keywords searched in "Name" and "Comment" with
  // "AND", left set; the number of records listed.
  int SearchNameAndComment(const QString& keywords);

  // The search's date criterion: that day, at the criterion's time of day.
  void SetDateCriterion(common::DateTime latestRecordDate);
  // "P button 1" and "P button 2": hidden, with no action of their own, for scripts to use.
  QPushButton* PButton1() const { return Button1; }
  QPushButton* PButton2() const { return Button5; }

  // Script hosting: the close handler ends the start script, and the close query runs the finish
  // script.
  void EndStartScript();
  bool RunScriptPB(const std::string& text, bool canClose);

 public slots:
  void Button2Click();       // "Next"
  void Button3Click();       // "Prev"
  void Button4Click();       // "Search"
  void Button8Click();       // "Goto DB item"
  void Button10Click();      // follow link
  void Button11Click();      // "Join Site"
  void Button7Click();       // "About"
  void SpeedButton3Click();  // "Direct Updates"
  void Label25Click();       // "Visit Lumarest site"
  void Label10Click();       // "Write me email"
  void lb1Click();
  void lb1ColumnClick(int column);
  // Editor column
  void Button1000Click();  // "Add"
  void Button1001Click();  // "Delete"
  void Button6Click();     // "APPLY"
  void Button12Click();    // "Create grp"
  void Button101Click();   // "Proc grp"
  void Button13Click();    // "Load from file"
  void Button14Click();    // "Save to file"
  void Undo();
  void Redo();

 signals:
  void specialFunctionsRequested();
  void updatersEditorRequested();
  void requestWindowRequested();
  void commSetUpRequested();
  void deadLinkReportRequested();
  void helpRequested();
  void scriptEditorRequested();
  void closeAccepted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FormCloseQuery();
  void FormClose();
  void BuildWindow();
  void BuildActions();
  QRect ScreenFrame(const QMargins& frame) const;
  QWidget* BuildRecordPanel();
  QWidget* BuildSearchWindow();
  QWidget* BuildResultList();
  QWidget* BuildBottomBar();
  QWidget* BuildCommandPanel();
  QWidget* BuildEditorColumn();
  QWidget* BuildRecentFiles();
  void LoadRecent(const std::string& file);

  void ClearRecordPanel();
  // Whether the user changed the record panel or the version field since ShowRecord.
  bool PanelEdited() const;
  // The result list follows records taken out or put back.
  void FollowRenumbering(int number, int shift);
  void ShowResults();
  // The current record and the version text as the catalogue holds them.
  void ShowStored();
  void ShowChange();
  // What "APPLY" stores: the record panel and the version field, in the catalogue's bytes.
  RecordPanelValues PanelValues() const;
  void ShowLastLinkCheck(const std::string& link);
  void FillResultList(const std::vector<catalogue::TResultRow>& rows);
  // The rows into the result list, and their count into the bottom bar.
  void ListRows();
  catalogue::TSearchCriteria SearchCriteria() const;
  void OpenAddress(const std::string& address);

  AppState& state_;
  CatalogueCommands& commands_;
  ScriptHost& scripts_;
  bool closeQueryRunning_ = false;
  std::vector<catalogue::TResultRow> rows_;
  // What ShowRecord put into the record panel: fields the user leaves alone are stored back byte
  // for byte by "APPLY".
  catalogue::TDBItem shown_;
  struct ShownTexts {
    QString name, typ, comment, link;
    QDateTime date;
  } shownTexts_;
  // Read on the first record shown in viewer mode.
  std::optional<LastLinkCheck> lastLinkCheck_;
  QString shownVersion_;
  int shownNumber_ = 0;  // the record the panel shows; 0 = none
  bool resultsRenumbered_ = false;

  // Record panel
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* edit3 = nullptr;
  QLabel* Label21 = nullptr;
  QDateTimeEdit* DateTimePicker2 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* Label27 = nullptr;  // the link's last known check, in viewer mode
  // Search window
  QLineEdit* Edit4 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // Name
  QCheckBox* CheckBox2 = nullptr;  // Typ
  QCheckBox* CheckBox3 = nullptr;  // Comment
  QCheckBox* CheckBox4 = nullptr;  // Link
  QRadioButton* RadioAnd = nullptr;
  QRadioButton* RadioOr = nullptr;
  QCheckBox* CheckBox5 = nullptr;  // Case sensitive
  QCheckBox* CheckBox6 = nullptr;  // Apply latter criterium
  QDateEdit* DateTimePicker1 = nullptr;
  // Result list and bottom bar
  QTreeWidget* lb1 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label26 = nullptr;
  // Command panel
  QPushButton* Button1 = nullptr;  // "P button 1"
  QPushButton* Button5 = nullptr;  // "P button 2"
  // Editor column
  QWidget* Panel7 = nullptr;
  QWidget* menuBar_ = nullptr;
  QLineEdit* Edit5 = nullptr;
};

}  // namespace app
