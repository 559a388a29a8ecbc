#pragma once

#include "app/commands/record_edits.h"
#include "app/commands/updater_edits.h"

#include <QUndoCommand>

#include <vector>

// The kinds of change to the catalogue, one class each. redo() makes the change and undo() unmakes
// it, byte for byte; both make current the record or updater entry that the change concerns.
namespace app {

class CatalogueHistory;

// "APPLY": a record's fields and the version text.
class ApplyPanelChange final : public QUndoCommand {
 public:
  ApplyPanelChange(CatalogueHistory& history, PanelChange change);
  void redo() override { Put(true); }
  void undo() override { Put(false); }

 private:
  void Put(bool after);
  CatalogueHistory& history_;
  PanelChange change_;
};

// The special functions: fields of many records at once.
class EditRecordsChange final : public QUndoCommand {
 public:
  EditRecordsChange(CatalogueHistory& history, RecordChanges changes, const QString& text);
  void redo() override;
  void undo() override;

 private:
  CatalogueHistory& history_;
  RecordChanges changes_;
};

// "Add", and each record of a group import: one record appended.
class AddRecordChange final : public QUndoCommand {
 public:
  AddRecordChange(CatalogueHistory& history, NumberedRecord record, const QString& text);
  void redo() override;
  void undo() override;

 private:
  CatalogueHistory& history_;
  NumberedRecord record_;
  int currentBefore_;
};

// "Delete" and "Delete search content": records taken out, highest number first.
class DeleteRecordsChange final : public QUndoCommand {
 public:
  DeleteRecordsChange(CatalogueHistory& history, std::vector<NumberedRecord> records, const QString& text);
  void redo() override;
  void undo() override;

 private:
  CatalogueHistory& history_;
  std::vector<NumberedRecord> records_;
};

// The updaters editor's "Apply".
class EditUpdaterChange final : public QUndoCommand {
 public:
  EditUpdaterChange(CatalogueHistory& history, UpdaterChange change);
  void redo() override { Put(change_.after); }
  void undo() override { Put(change_.before); }

 private:
  void Put(const std::string& text);
  CatalogueHistory& history_;
  UpdaterChange change_;
};

// The updaters editor's "Add".
class AddUpdaterChange final : public QUndoCommand {
 public:
  AddUpdaterChange(CatalogueHistory& history, NumberedUpdater updater);
  void redo() override;
  void undo() override;

 private:
  CatalogueHistory& history_;
  NumberedUpdater updater_;
  int entryBefore_;
};

// The updaters editor's "Del".
class DeleteUpdaterChange final : public QUndoCommand {
 public:
  DeleteUpdaterChange(CatalogueHistory& history, NumberedUpdater updater);
  void redo() override;
  void undo() override;

 private:
  CatalogueHistory& history_;
  NumberedUpdater updater_;
};

}  // namespace app
