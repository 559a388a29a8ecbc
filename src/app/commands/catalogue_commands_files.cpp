// Loading and saving data files.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace app {
namespace {

constexpr char kLoadDialogTitle[] = "Load a lumarest data file...";
constexpr char kSaveDialogTitle[] = "Save a lumarest data file...";
constexpr char kDataFileFilter[] = "Lumarest datafiles|*.lmo|All Files|*.*";

std::optional<std::string> PathBytes(const std::optional<QString>& path) {
  if (!path) return std::nullopt;
  return QFile::encodeName(*path).toStdString();
}

// The name with its extension, if any, replaced.
std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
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

std::optional<catalogue::LoadOutcome> CatalogueCommands::Load() {
  const auto path = AskOpenDataFile();
  if (!path) return std::nullopt;
  return state_.db.LoadFromFile(*path, loads_);
}

bool CatalogueCommands::Save() {
  const auto chosen = AskSaveDataFile();
  if (!chosen) return false;
  const std::string path = ChangeFileExt(*chosen, ".lmo");
  // The dialog asked before replacing the name as typed; a name it changed is asked about here.
  std::error_code error;
  if (path != *chosen && std::filesystem::exists(path, error)) {
    const QString name = QFileInfo(QFile::decodeName(path.c_str())).fileName();
    if (!state_.dialogs.AskYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name)))
      return false;
  }
  return state_.db.SaveToFile(path, state_.scriptTexts.ForSaving());
}

bool CatalogueCommands::SaveUnpacked() {
  const auto path = AskSaveDataFile();
  return path && state_.db.SaveUnpacked(*path, state_.scriptTexts.ForSaving());
}

std::optional<catalogue::LoadOutcome> CatalogueCommands::LoadOldFile() {
  const auto path = AskOpenDataFile();
  if (!path) return std::nullopt;
  return state_.db.LoadOldFile(*path, loads_);
}

}  // namespace app
