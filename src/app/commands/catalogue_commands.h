#pragma once

#include "app/commands/record_edits.h"
#include "app/commands/updater_edits.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppState;

// The editor's commands on the catalogue, without windows. Each is one call: it asks the user what it
// needs through the dialog service, makes its change, tells the user the outcome as the editor
// always has, and returns what it changed. Today's date is read when a command runs.
class CatalogueCommands {
 public:
  // `loads` takes what a data file load changes beyond the catalogue.
  CatalogueCommands(AppState& state, catalogue::LoadEffects& loads) : state_(state), loads_(loads) {}

  // "Add": the new record becomes current.
  std::optional<NumberedRecord> Add();
  // "Delete": the current number stays, whatever it now names.
  std::optional<NumberedRecord> Delete(int n);
  // "APPLY"
  PanelChange Apply(int n, const RecordPanelValues& values);
  // "Create grp": the clipboard's text, in the catalogue's bytes, into temp.lnk; then the group
  // address.
  void CreateGroup(const std::string& clipboard);
  // "Proc grp": each pair of temp.lnk that the user keeps becomes a record and the current one, and
  // `show` shows it before the next pair is asked about.
  std::vector<NumberedRecord> ProcessGroup(const std::function<void(int)>& show);
  // "Load from file": nothing when the dialog is cancelled.
  std::optional<catalogue::LoadOutcome> Load();
  // "Save to file": the chosen name with the extension .lmo; whether the file was written.
  bool Save();

  // Special functions
  RecordChanges MarkWithDate();
  RecordChanges RepairLinks();
  RecordChanges MarkInvalidWithToday();
  RecordChanges LowercaseAllLinks();
  RecordChanges AppendTrailingSlash();
  // "Delete search content": the numbers are the result list's.
  std::vector<NumberedRecord> DeleteSearchContent(std::vector<int> numbers);
  // "Save unpacked": under the name as typed.
  bool SaveUnpacked();
  // "Load old data file"
  std::optional<catalogue::LoadOutcome> LoadOldFile();

  // Updaters editor: "Apply", "Add" (the new entry becomes the editor's; 0 when the list is full)
  // and "Del".
  std::optional<UpdaterChange> ApplyUpdater(int u, std::string text);
  int AddUpdater();
  std::optional<std::string> DeleteUpdater(int u);

 private:
  // The three questions about a pair of temp.lnk; nothing when the user discards it.
  std::optional<catalogue::TDBItem> AskGroupRecord(const std::string& name, const std::string& comment);
  // The data file dialogs; the chosen file's path in bytes.
  std::optional<std::string> AskOpenDataFile();
  std::optional<std::string> AskSaveDataFile();

  AppState& state_;
  catalogue::LoadEffects& loads_;
};

}  // namespace app
