/*
 * Starts the program over its catalogue: reads the settings and shows the mode, checks that the
 * data file exists, loads it with the session receiving the load's effects, and says how start-up
 * ended. As the LoadEffects the loader calls, it keeps the catalogue's scripts and updater entry
 * in the shared state and passes the date criterion to the view. RunStartScript then hands the
 * stored start script to the ScriptHost when the mode and the user allow it.
 */
#include "app/session.h"

#include "app/app_state.h"
#include "app/scripting/script_host.h"

#include <QFile>

#include <filesystem>

namespace app {
namespace {

constexpr char kDataFileMissing[] =
    "Program cannot find proper datafile, please use button \"Load From File\" and find it by yourself.";
constexpr char kDataFileCorrupt[] = "Sorry but you've got corupted data file.";

}  // namespace

StartUpOutcome Session::StartUp() {
  // The settings and the codec of their code page are set before the mode is shown or anything
  // loads.
  ReadSettings();
  view_.showMode();
  // The error_code overload keeps exists from throwing; a file whose existence cannot be checked
  // counts as missing.
  std::error_code ignored;
  if (!std::filesystem::exists(state_.paths.dataFile, ignored)) {
    // The file is named: the user may have given another one on the command line.
    state_.dialogs.Show(MessageKind::Warning, QStringLiteral("%1\n\nMissing: %2")
                                                  .arg(QLatin1String(kDataFileMissing),
                                                       QFile::decodeName(state_.paths.dataFile.c_str())));
    return {StartUpOutcome::kNoDataFile};
  }
  try {
    // Today is the criterion until the load passes a later one through SetDateCriterion.
    view_.setDateCriterion(state_.today());
    state_.db.LoadFromFile(state_.paths.dataFile, *this);
    // The current record is set only after a load that did not throw.
    state_.current = 1;
    catalogue::TOneInstanceSearch links;
    return {StartUpOutcome::kLoaded, links.CountDistinct(state_.db, catalogue::TOneInstanceSearch::kLink)};
  } catch (const std::exception&) {
    state_.dialogs.Show(MessageKind::Error, kDataFileCorrupt);
    return {StartUpOutcome::kBroken};
  }
}

void Session::ReadSettings() {
  state_.settings = LoadSettings(state_.paths);
  state_.codec = TextCodec::ForCodePage(state_.settings.codePage);
}

void Session::SetStartScript(const std::string& script) {
  state_.storedScripts.start = script;
}

void Session::SetFinishScript(const std::string& script) {
  state_.storedScripts.finish = script;
}

void Session::SetDateCriterion(common::DateTime latestRecordDate) {
  view_.setDateCriterion(latestRecordDate);
}

void Session::SetUpdaterEntry(int entry) {
  state_.updaterEntry = entry;
}

// Only the viewer runs scripts. One the user does not let run counts as no script.
void Session::RunStartScript() {
  const std::string& script = state_.storedScripts.start;
  // In editor mode, with no script or with a refusal, nothing runs and nothing is shown.
  if (state_.settings.isEditor || script.empty() || !scripts_.MayRun(script, ScriptKind::kStart)) return;
  scripts_.RunStartScript(script);
}

}  // namespace app
