/*
 * Turns config.ini into run-time Settings and writes its SMTP values back. Each key has a default
 * for when it is absent, and the maintainer addresses keep the defaults Settings already holds.
 */
#include "app/settings.h"

#include "app/ini_file.h"
#include "app/ini_update.h"

#include "common/text_ops.h"

namespace app {
namespace {

// Anything but the two other words asks: a mistyped value must not let scripts run unasked.
ScriptPolicy ScriptPolicyOf(const std::string& word) {
  // Case is ignored: "Never" gives kNever, while "nevr" gives kAsk.
  const std::string value = common::LowerCase(word);
  if (value == "always") return ScriptPolicy::kAlways;
  if (value == "never") return ScriptPolicy::kNever;
  return ScriptPolicy::kAsk;
}

}  // namespace

Settings ReadSettings(const IniFile& ini) {
  Settings settings;
  // Any nonzero number is editor mode; a missing key reads 0, the viewer.
  settings.isEditor = ini.ReadInteger("Main", "IsEditor", 0) != 0;
  settings.codePage = ini.ReadString("Main", "CodePage", "");
  settings.smtpHost = ini.ReadString("smtp", "host", "");
  settings.smtpEmail = ini.ReadString("smtp", "email", "");
  settings.smtpName = ini.ReadString("smtp", "name", "");
  MaintainerAddresses& a = settings.addresses;
  // The current value is the default, so an absent key leaves the Settings default in place.
  a.webPage = ini.ReadString("Addresses", "WebPage", a.webPage);
  a.mail = ini.ReadString("Addresses", "Mail", a.mail);
  a.databaseSite = ini.ReadString("Addresses", "DatabaseSite", a.databaseSite);
  a.groupSite = ini.ReadString("Addresses", "GroupSite", a.groupSite);
  a.requestMail = ini.ReadString("Addresses", "RequestMail", a.requestMail);
  a.deadLinkMail = ini.ReadString("Addresses", "DeadLinkMail", a.deadLinkMail);
  // A missing Run key reads as "ask".
  settings.scriptPolicy = ScriptPolicyOf(ini.ReadString("Scripts", "Run", "ask"));
  return settings;
}

bool WriteSmtpSettings(const std::string& configFile, const Settings& settings) {
  // Only the three smtp keys are written; the result is whether the write succeeded.
  return WriteIniValues(
      configFile, "smtp",
      {{"host", settings.smtpHost}, {"email", settings.smtpEmail}, {"name", settings.smtpName}});
}

}  // namespace app
