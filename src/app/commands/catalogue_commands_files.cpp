// Loading and saving data files.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/config/recent_files.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace app {
namespace {

// Filters come as pairs of a description and a pattern, separated by bars.
constexpr char kLoadDialogTitle[] = "Load a lumarest data file...";
constexpr char kSaveDialogTitle[] = "Save a lumarest data file...";
constexpr char kDataFileFilter[] = "Lumarest datafiles|*.lmo|All Files|*.*";

// Turns the dialog's name into the local file-name bytes that the catalogue's std::string paths
// use. A cancelled dialog (nullopt) stays nullopt.
std::optional<std::string> PathBytes(const std::optional<QString>& path) {
  if (!path) return std::nullopt;
  return QFile::encodeName(*path).toStdString();
}

// The name with its extension, if any, replaced.
std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot counts only after the last slash. For example, "dir/x.txt" gives "dir/x.lmo", while
  // "a.b/file" has no extension and gives "a.b/file.lmo".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

std::optional<std::string> CatalogueCommands::AskOpenDataFile() {
  return PathBytes(state_.dialogs.OpenFileName(kLoadDialogTitle, kDataFileFilter));
}

std::optional<std::string> CatalogueCommands::AskSaveDataFile() {
  return PathBytes(state_.dialogs.SaveFileName(kSaveDialogTitle, kDataFileFilter));
}

// Load, LoadRecent and LoadOldFile share this path and differ only in the TDBClass member that
// reads the file. The result is nullopt when the user keeps the current catalogue or cancels the
// dialog.
std::optional<catalogue::LoadOutcome> CatalogueCommands::LoadWith(
    catalogue::LoadOutcome (catalogue::TDBClass::*load)(const std::string&, catalogue::LoadEffects&,
                                                        const catalogue::LoadLimits&),
    std::optional<std::string> path) {
  // Asked before the file dialog, so that unsaved work is dealt with before another file is
  // picked.
  if (!MayLeave(QStringLiteral("loading another file"))) return std::nullopt;
  if (!path) path = AskOpenDataFile();
  if (!path) return std::nullopt;
  const catalogue::LoadOutcome outcome = (state_.db.*load)(*path, loads_, {});
  // A missing file leaves the history, the current file name and the recent list as they were.
  if (outcome == catalogue::LoadOutcome::kNoFile) return outcome;
  // Any outcome other than kLoaded is passed on as a part-way load.
  history_.Loaded(*path, outcome == catalogue::LoadOutcome::kLoaded);
  Remember(*path);
  return outcome;
}

std::optional<catalogue::LoadOutcome> CatalogueCommands::Load() {
  return LoadWith(&catalogue::TDBClass::LoadFromFile, std::nullopt);
}

std::optional<catalogue::LoadOutcome> CatalogueCommands::LoadRecent(const std::string& path) {
  // A given path skips the dialog. Comparing a nullopt result with kNoFile is false, so a
  // cancelled load shows no warning.
  const auto outcome = LoadWith(&catalogue::TDBClass::LoadFromFile, path);
  if (outcome == catalogue::LoadOutcome::kNoFile)
    state_.dialogs.Show(MessageKind::Warning,
                        QStringLiteral("%1 is gone.").arg(QFile::decodeName(path.c_str())));
  return outcome;
}

std::vector<std::string> CatalogueCommands::RecentFiles() const {
  // Without a config file there is nowhere to keep the list, so it reads as empty.
  return state_.paths.configFile.empty() ? std::vector<std::string>()
                                         : ReadRecentFiles(state_.paths.configFile);
}

// A list that cannot be written is no reason to trouble the user.
void CatalogueCommands::Remember(const std::string& path) {
  if (!state_.paths.configFile.empty()) RememberRecentFile(state_.paths.configFile, path);
}

// True means the caller may go on and replace or leave the catalogue. A Save answer goes on only
// if the save succeeded, and any answer other than Save or Discard stops.
bool CatalogueCommands::MayLeave(const QString& leaving) {
  if (!history_.Modified()) return true;
  const QString file = history_.File().empty()
                           ? QStringLiteral("the catalogue")
                           : QFileInfo(QFile::decodeName(history_.File().c_str())).fileName();
  const QString question = QStringLiteral("Save the changes to %1 before %2?").arg(file, leaving);
  switch (state_.dialogs.Message(MessageKind::Confirmation, question, MessageButtons::SaveDiscardCancel)) {
    case MessageAnswer::Save:
      return Save();
    case MessageAnswer::Discard:
      return true;
    default:
      return false;
  }
}

bool CatalogueCommands::Save() {
  // Save always asks for a name, even when the catalogue already came from a file.
  const auto chosen = AskSaveDataFile();
  if (!chosen) return false;
  // Forces the .lmo extension. For example, "notes.txt" is saved as "notes.lmo".
  const std::string path = ChangeFileExt(*chosen, ".lmo");
  // The dialog asked before replacing the name as typed; a name it changed is asked about here.
  std::error_code error;
  // The error_code overload does not throw; when the check fails, the name is treated as free.
  if (path != *chosen && std::filesystem::exists(path, error)) {
    const QString name = QFileInfo(QFile::decodeName(path.c_str())).fileName();
    if (!state_.dialogs.AskYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name)))
      return false;
  }
  if (!state_.db.SaveToFile(path, state_.scriptTexts.ForSaving())) return false;
  history_.Saved(path);
  Remember(path);
  return true;
}

bool CatalogueCommands::SaveUnpacked() {
  const auto path = AskSaveDataFile();
  // Unlike Save, the name stays as chosen and no replace question is asked.
  if (!path || !state_.db.SaveUnpacked(*path, state_.scriptTexts.ForSaving())) return false;
  history_.Saved(*path);
  Remember(*path);
  return true;
}

std::optional<catalogue::LoadOutcome> CatalogueCommands::LoadOldFile() {
  return LoadWith(&catalogue::TDBClass::LoadOldFile, std::nullopt);
}

}  // namespace app
