#include "app/scripting/script_trust.h"

#include "app/app_state.h"
#include "app/config/ini_file.h"
#include "app/config/ini_update.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace app {
namespace {

constexpr char kTrustedSection[] = "TrustedScripts";
constexpr char kTrustQuestion[] =
    "This catalogue contains a script that can start programs, change files and send mail. Run it?";
constexpr char kConfigNotSaved[] = "Error occured during saving your configuration.";

}  // namespace

std::string ScriptTrust::Fingerprint(const std::string& script) {
  const QByteArray bytes(script.data(), static_cast<qsizetype>(script.size()));
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

bool ScriptTrust::MayRun(const std::string& script) {
  switch (state_.settings.scriptPolicy) {
    case ScriptPolicy::kAlways:
      return true;
    case ScriptPolicy::kNever:
      return false;
    case ScriptPolicy::kAsk:
      break;
  }
  const std::string fingerprint = Fingerprint(script);
  if (const auto known = answered_.find(fingerprint); known != answered_.end()) return known->second;
  return answered_[fingerprint] = Trusted(fingerprint) || Ask(fingerprint);
}

// The program's own config.ini (an installation's read-only one) may trust a script as well as the user's.
bool ScriptTrust::Trusted(const std::string& fingerprint) const {
  for (const std::string& file : {state_.paths.programConfigFile, state_.paths.configFile}) {
    if (!file.empty() && !IniFile::Load(file).ReadString(kTrustedSection, fingerprint, "").empty())
      return true;
  }
  return false;
}

bool ScriptTrust::Ask(const std::string& fingerprint) {
  switch (state_.dialogs.Message(MessageKind::Warning, kTrustQuestion, MessageButtons::YesNoAlways)) {
    case MessageAnswer::Yes:
      return true;
    case MessageAnswer::Always:
      if (!WriteIniValues(state_.paths.configFile, kTrustedSection, {{fingerprint, "1"}}))
        state_.dialogs.Show(MessageKind::Error, kConfigNotSaved);
      return true;
    default:
      return false;
  }
}

}  // namespace app
