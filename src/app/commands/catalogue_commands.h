#pragma once

#include "app/commands/catalogue_history.h"
#include "app/commands/new_addresses.h"
#include "app/commands/record_edits.h"
#include "app/commands/updater_edits.h"

#include "app/ui/dialog_service.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppState;

// The editor's commands on the catalogue, without windows. Each is one call: it asks the user what it
// needs through the dialog service, makes its change as one step of the undo history, tells the user
// the outcome, and returns what it changed. Today's date is read when a command runs.
class CatalogueCommands {
 public:
  // `loads` takes what a data file load changes beyond the catalogue.
  CatalogueCommands(AppState& state, catalogue::LoadEffects& loads)
      : state_(state), loads_(loads), history_(state) {}

  CatalogueHistory& History() { return history_; }
  // Edit: the last change undone, or the last undone one made again.
  void Undo() { history_.Undo(); }
  void Redo() { history_.Redo(); }

  // "Add": the new record becomes current.
  std::optional<NumberedRecord> Add();
  // "Delete", after the user said yes: the current number stays, whatever it now names.
  std::optional<NumberedRecord> Delete(int n);
  // "APPLY"
  PanelChange Apply(int n, const RecordPanelValues& values);
  // "Create grp": the clipboard's text, in the catalogue's bytes, into temp.lnk; then the group
  // address.
  void CreateGroup(const std::string& clipboard);
  // "Proc grp": each pair of temp.lnk that the user keeps becomes a record and the current one, and
  // `show` shows it before the next pair is asked about.
  std::vector<NumberedRecord> ProcessGroup(const std::function<void(int)>& show);
  // "Load from file": nothing when the user keeps unsaved changes or cancels the dialog.
  std::optional<catalogue::LoadOutcome> Load();
  // A catalogue of the recent-files list, without the dialog.
  std::optional<catalogue::LoadOutcome> LoadRecent(const std::string& path);
  // The last catalogues loaded or saved, newest first.
  std::vector<std::string> RecentFiles() const;
  // "Save to file": the chosen name with the extension .lmo; whether the file was written.
  bool Save();
  // Before the catalogue is left (`leaving` says how: "quitting", "loading another file"): with
  // unsaved changes, the user saves them, discards them or stays. Whether the catalogue may go.
  bool MayLeave(const QString& leaving);

  // Special functions: each says how many records it will change, asks, and says how many it changed.
  RecordChanges MarkWithDate();
  RecordChanges RepairLinks();
  RecordChanges MarkInvalidWithToday();
  RecordChanges LowercaseAllLinks();
  RecordChanges AppendTrailingSlash();
  // "Use new address": every record whose link a link check found moved permanently takes the new
  // address.
  AddressChanges UseNewAddresses(const MovedLinks& moved);
  // "Delete search content": the numbers are the result list's, after the user said yes.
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
  // A load into the catalogue, of `path` or else the file the user chooses; it starts a new history.
  std::optional<catalogue::LoadOutcome> LoadWith(
      catalogue::LoadOutcome (catalogue::TDBClass::*load)(const std::string&, catalogue::LoadEffects&,
                                                          const catalogue::LoadLimits&),
      std::optional<std::string> path);
  // Onto the recent-files list.
  void Remember(const std::string& path);
  // Whether the user agrees that the special function `name` changes `count` records.
  bool AgreesToChange(const QString& name, std::size_t count);
  // A special function's planned changes, made after the user agreed to their number.
  RecordChanges Change(RecordChanges planned, const QString& name, MessageKind kind, const QString& done);
  // Whether the catalogue has room for one more record; a full one says so.
  bool HasRoom();

  AppState& state_;
  catalogue::LoadEffects& loads_;
  CatalogueHistory history_;
};

// "1 record", "2 records", "No record".
QString RecordCount(std::size_t count);

}  // namespace app
