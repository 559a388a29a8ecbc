#pragma once

#include "catalogue/db_class.h"

#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>

namespace app {

struct AppState;

// The catalogue's undo history, and whether the catalogue differs from the file it was last loaded
// from or saved to. The changes themselves are in catalogue_changes.h.
class CatalogueHistory {
 public:
  explicit CatalogueHistory(AppState& state);

  AppState& State() { return state_; }
  QUndoStack& Stack() { return stack_; }

  // Makes the change and keeps it for undo.
  void Push(std::unique_ptr<QUndoCommand> change);
  // The changes pushed until EndStep are undone and redone as one step.
  void BeginStep(const QString& text);
  void EndStep();
  void Undo() { stack_.undo(); }
  void Redo() { stack_.redo(); }

  // A load forgets the history; a load that failed part-way leaves a catalogue that no file holds.
  void Loaded(const std::string& file, bool whole);
  void Saved(const std::string& file);
  // The file last loaded or saved; empty when there is none.
  const std::string& File() const { return file_; }
  // Whether the catalogue or the script texts that a save writes differ from the file.
  bool Modified() const;

  // A record taken out (shift -1: the numbers above `number` move down) or put in (shift 1: the
  // numbers from `number` move up), for the lists of record numbers that have to follow.
  std::function<void(int number, int shift)> renumbered;
  // A load put another catalogue in place: no record number kept from before means anything.
  std::function<void()> replaced;
  void Renumber(int number, int shift) const {
    if (renumbered) renumbered(number, shift);
  }

 private:
  AppState& state_;
  std::string file_;
  catalogue::TScripts savedScripts_;
  // Last: it tells its watchers when it goes, while the rest is still there.
  QUndoStack stack_;
};

// Where record `n` stands after a renumbering; 0 when it is the record taken out.
int Renumbered(int n, int number, int shift);

}  // namespace app
