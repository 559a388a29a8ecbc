/*
 * Wraps a QUndoStack together with the file last loaded or saved and the script texts as they
 * stood then. Modified compares both the stack's clean point and those texts. Loaded and Saved
 * reset the file, the texts and the stack's clean state, while Push, BeginStep and EndStep feed
 * the stack.
 */
#include "app/commands/catalogue_history.h"

#include "app/app_state.h"

namespace app {

CatalogueHistory::CatalogueHistory(AppState& state) : state_(state) {}

void CatalogueHistory::Push(std::unique_ptr<QUndoCommand> change) {
  stack_.push(change.release());
}

void CatalogueHistory::BeginStep(const QString& text) {
  stack_.beginMacro(text);
}

void CatalogueHistory::EndStep() {
  stack_.endMacro();
}

void CatalogueHistory::Loaded(const std::string& file, bool whole) {
  // Watchers drop their record numbers before the history is cleared.
  if (replaced) replaced();
  file_ = file;
  savedScripts_ = state_.scriptTexts.ForSaving();
  stack_.clear();
  // After a part-way load the stack is never clean, so Modified stays true until a save.
  if (!whole) stack_.resetClean();
}

void CatalogueHistory::Saved(const std::string& file) {
  file_ = file;
  savedScripts_ = state_.scriptTexts.ForSaving();
  stack_.setClean();
}

bool CatalogueHistory::Modified() const {
  const catalogue::TScripts& scripts = state_.scriptTexts.ForSaving();
  return !stack_.isClean() || scripts.start != savedScripts_.start || scripts.finish != savedScripts_.finish;
}

// Example: with number 5 and shift -1, record 5 becomes 0, 7 becomes 6 and 3 stays 3. With shift
// 1, record 5 becomes 6.
int Renumbered(int n, int number, int shift) {
  if (shift < 0) {
    if (n == number) return 0;
    return n > number ? n - 1 : n;
  }
  return n >= number ? n + 1 : n;
}

}  // namespace app
