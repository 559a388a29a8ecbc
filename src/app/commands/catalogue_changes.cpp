/*
 * Carries out the undo steps for catalogue edits. Each command stores what it needs at
 * construction, and its redo and undo write that into the AppState reached through the history,
 * moving current or updaterEntry to what was touched. Record additions and deletions also call
 * history_.Renumber with +1 or -1. Inserts are asserted to succeed, which holds when the commands
 * run in stack order.
 */
#include "app/commands/catalogue_changes.h"

#include "app/app_state.h"
#include "app/commands/catalogue_history.h"

#include <cassert>

namespace app {

ApplyPanelChange::ApplyPanelChange(CatalogueHistory& history, PanelChange change)
    : QUndoCommand(QStringLiteral("APPLY")), history_(history), change_(std::move(change)) {}

void ApplyPanelChange::Put(bool after) {
  AppState& state = history_.State();
  if (change_.record) {
    // A version-only change carries no record and leaves current alone.
    state.db.Item(change_.record->number) = after ? change_.record->after : change_.record->before;
    state.current = change_.record->number;
  }
  // The version text is written in both directions, even when only the record changed.
  state.db.SetVersion(after ? change_.versionAfter : change_.versionBefore);
}

EditRecordsChange::EditRecordsChange(CatalogueHistory& history, RecordChanges changes, const QString& text)
    : QUndoCommand(text), history_(history), changes_(std::move(changes)) {}

void EditRecordsChange::redo() {
  PutRecords(history_.State().db, changes_, true);
}

void EditRecordsChange::undo() {
  PutRecords(history_.State().db, changes_, false);
}

AddRecordChange::AddRecordChange(CatalogueHistory& history, NumberedRecord record, const QString& text)
    : QUndoCommand(text),
      history_(history),
      record_(std::move(record)),
      currentBefore_(history.State().current) {}

void AddRecordChange::redo() {
  AppState& state = history_.State();
  [[maybe_unused]] const bool inserted = InsertRecord(state.db, record_);
  assert(inserted);
  state.current = record_.number;
  // Inserting at record_.number passes +1. Undo deletes the same number and passes -1.
  history_.Renumber(record_.number, 1);
}

void AddRecordChange::undo() {
  AppState& state = history_.State();
  state.db.DeleteItem(record_.number);
  state.current = currentBefore_;
  history_.Renumber(record_.number, -1);
}

DeleteRecordsChange::DeleteRecordsChange(CatalogueHistory& history, std::vector<NumberedRecord> records,
                                         const QString& text)
    : QUndoCommand(text), history_(history), records_(std::move(records)) {}

void DeleteRecordsChange::redo() {
  // Records are stored highest number first, so each deletion leaves the numbers still to be
  // deleted unchanged; for {7, 3}, 7 goes first and 3 still names its record.
  for (const NumberedRecord& record : records_) {
    history_.State().db.DeleteItem(record.number);
    history_.Renumber(record.number, -1);
  }
}

// The lowest number goes back first, so that every number is where it was taken from.
void DeleteRecordsChange::undo() {
  AppState& state = history_.State();
  for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
    [[maybe_unused]] const bool inserted = InsertRecord(state.db, *record);
    assert(inserted);
    history_.Renumber(record->number, 1);
  }
  // records_.back() is the lowest number and the last one restored; for {7, 3}, current becomes 3.
  if (!records_.empty()) state.current = records_.back().number;
}

EditUpdaterChange::EditUpdaterChange(CatalogueHistory& history, UpdaterChange change)
    : QUndoCommand(QStringLiteral("Apply updater")), history_(history), change_(std::move(change)) {}

void EditUpdaterChange::Put(const std::string& text) {
  AppState& state = history_.State();
  // Both directions write the same entry number; only the text differs.
  state.db.Updaters().SetItem(change_.entry, text);
  state.updaterEntry = change_.entry;
}

AddUpdaterChange::AddUpdaterChange(CatalogueHistory& history, NumberedUpdater updater)
    : QUndoCommand(QStringLiteral("Add updater")),
      history_(history),
      updater_(std::move(updater)),
      entryBefore_(history.State().updaterEntry) {}

void AddUpdaterChange::redo() {
  AppState& state = history_.State();
  [[maybe_unused]] const bool inserted = InsertUpdater(state.db, updater_);
  assert(inserted);
  state.updaterEntry = updater_.entry;
}

void AddUpdaterChange::undo() {
  AppState& state = history_.State();
  state.db.DeleteUpdater(updater_.entry);
  state.updaterEntry = entryBefore_;
}

DeleteUpdaterChange::DeleteUpdaterChange(CatalogueHistory& history, NumberedUpdater updater)
    : QUndoCommand(QStringLiteral("Delete updater")), history_(history), updater_(std::move(updater)) {}

void DeleteUpdaterChange::redo() {
  // Redo leaves updaterEntry as it was; only undo moves it, to the restored entry.
  history_.State().db.DeleteUpdater(updater_.entry);
}

void DeleteUpdaterChange::undo() {
  AppState& state = history_.State();
  [[maybe_unused]] const bool inserted = InsertUpdater(state.db, updater_);
  assert(inserted);
  state.updaterEntry = updater_.entry;
}

}  // namespace app
