/*
 * Decides whether a catalogue's script may run. The configured policy can settle it at once;
 * otherwise an answer already given in this run for the same catalogue holds, then a trusted
 * fingerprint in either config file, and last a question to the user. Pinned reads the script and
 * the files it includes into one SHA-256 fingerprint and notes when reading cannot tell every
 * included file. Ask stores its answer under CatalogueKey, so the other script of the same
 * catalogue is not asked about again, and an "Always" answer writes both scripts' fingerprints to
 * the user's config.ini through Remember.
 */
#include "app/scripting/script_trust.h"

#include "app/app_state.h"
#include "app/config/ini_file.h"
#include "app/config/ini_update.h"
#include "app/ui/format_characters.h"
#include "common/lines.h"
#include "engine/preparation.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>

#include <stdexcept>

namespace app {
namespace {

constexpr char kTrustedSection[] = "TrustedScripts";
constexpr char kTrustedValue[] = "1";  // the one value that trusts: "0", "no" or a typing slip do not
constexpr char kConfigNotSaved[] = "Error occured during saving your configuration.";

QString Sha256(const std::string& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                               QCryptographicHash::Sha256)
          .toHex());
}

}  // namespace

// What a script will run, as far as reading it can tell.
struct ScriptTrust::Pinned {
  std::string fingerprint;
  QStringList includes;
  bool whole = true;  // false when a file name only running can tell

  // Each included file adds a NUL, its name, a NUL, then '1' and its content, or '0' when it has
  // none; the marker keeps a file without content apart from one whose content is empty. Example:
  // script "x" including "a" with content "y" hashes "x\0a\01y".
  explicit Pinned(const std::string& script) {
    std::string hashed = script;
    try {
      // The includes are found in the CR LF text the engine is given, so the fingerprint covers
      // the text that runs.
      const engine::IncludedFiles found = engine::FindIncludes(common::LinesEndedByCrLf(script));
      whole = !found.computedName;
      for (const engine::IncludedFile& file : found.files) {
        includes << QString::fromLocal8Bit(file.name.c_str());
        hashed += '\0' + file.name + '\0' + (file.content ? '1' + *file.content : std::string("0"));
      }
    } catch (const std::exception&) {
      whole = false;  // an included file that cannot be read now
    }
    // A fingerprint is made even when the script is not whole, but MayRun and Remember never look
    // one up or store one in that case.
    fingerprint = Sha256(hashed).toStdString();
  }
};

std::string ScriptTrust::Fingerprint(const std::string& script) {
  return Pinned(script).fingerprint;
}

bool ScriptTrust::MayRun(const std::string& script, ScriptKind kind) {
  // Only kAsk goes on; the other two policies decide before any stored answer, fingerprint or
  // dialog is consulted.
  switch (state_.settings.scriptPolicy) {
    case ScriptPolicy::kAlways:
      return true;
    case ScriptPolicy::kNever:
      return false;
    case ScriptPolicy::kAsk:
      break;
  }
  // An earlier answer in this run for the same data file and the same two script texts decides,
  // whichever kind is asked for now, and a refusal counts as well.
  if (const auto known = answered_.find(CatalogueKey()); known != answered_.end()) return known->second;
  const Pinned pinned(script);
  // A script that is not whole is never looked up in config.ini, so it runs only when the user
  // agrees now.
  return (pinned.whole && Trusted(pinned.fingerprint)) || Ask(script, kind, pinned);
}

// The loaded catalogue: its file and both its scripts.
std::string ScriptTrust::CatalogueKey() const {
  // The key takes in both script texts, so a change to either one asks again.
  const catalogue::TScripts& scripts = state_.storedScripts;
  return state_.paths.dataFile + '\n' + Sha256(scripts.start).toStdString() + '\n' +
         Sha256(scripts.finish).toStdString();
}

// The program's own config.ini (an installation's read-only one) may trust a script as well as the user's.
bool ScriptTrust::Trusted(const std::string& fingerprint) const {
  // The program's config comes first; an empty path is skipped, and each file is loaded anew on
  // every call.
  for (const std::string& file : {state_.paths.programConfigFile, state_.paths.configFile}) {
    if (!file.empty() && IniFile::Load(file).ReadString(kTrustedSection, fingerprint, "") == kTrustedValue)
      return true;
  }
  return false;
}

bool ScriptTrust::Ask(const std::string& script, ScriptKind kind, const Pinned& pinned) {
  // Only the file name of the data file appears in the question, not its directory.
  const QString file = QFileInfo(QString::fromLocal8Bit(state_.paths.dataFile.c_str())).fileName();
  const QString text = state_.Text(script);
  QString question =
      QStringLiteral(
          "The catalogue \"%1\" contains a %2 script that can start programs, change files and send "
          "mail. Run it?")
          .arg(file, kind == ScriptKind::kStart ? QStringLiteral("start") : QStringLiteral("finish"));
  const catalogue::TScripts& scripts = state_.storedScripts;
  // The note appears only when both scripts exist, matching the key that covers both.
  if (!scripts.start.empty() && !scripts.finish.empty())
    question += QStringLiteral(" Your answer counts for both its start and its finish script.");
  if (HasFormatCharacters(text))
    question += QStringLiteral(
        "\n\nThe script contains invisible characters or characters that turn the direction of the text, so "
        "it may read otherwise than it runs. \"Show script\" shows them.");
  if (!pinned.includes.isEmpty())
    question += QStringLiteral("\n\nIt includes: %1.").arg(pinned.includes.join(QStringLiteral(", ")));
  if (!pinned.whole)
    question += QStringLiteral(
        "\n\nIt includes files that only running it can tell, so it cannot be trusted always.");

  const MessageAnswer answer = state_.dialogs.AskToRunScript({question, text, pinned.whole});
  // Any answer but Yes or Always refuses, and the refusal is kept for the run like a consent.
  const bool runs = answer == MessageAnswer::Yes || answer == MessageAnswer::Always;
  answered_[CatalogueKey()] = runs;
  if (answer == MessageAnswer::Always) Remember();
  return runs;
}

// Both scripts of the catalogue, each as it will run now.
void ScriptTrust::Remember() {
  IniValues values;
  // Both scripts are stored whichever kind was asked about; an empty script is skipped, and one
  // that is not whole is left out, so it is asked about again in a later run.
  for (const std::string* script : {&state_.storedScripts.start, &state_.storedScripts.finish}) {
    if (script->empty()) continue;
    const Pinned pinned(*script);
    if (pinned.whole) values.emplace_back(pinned.fingerprint, kTrustedValue);
  }
  // A failed write only shows an error: the answer for this run still stands.
  if (!WriteIniValues(state_.paths.configFile, kTrustedSection, values))
    state_.dialogs.Show(MessageKind::Error, kConfigNotSaved);
}

}  // namespace app
