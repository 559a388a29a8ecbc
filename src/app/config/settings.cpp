/*
 * Builds Settings in layers. ReadSettings starts from a base and replaces each field that the INI
 * text sets. LoadSettings applies the program's config.ini over the built-in defaults, then the
 * user's config.ini over that. Only the smtp host, email and name are written back, through
 * WriteSmtpSettings, which keeps the rest of the file.
 */
#include "app/config/settings.h"

#include "app/config/app_paths.h"
#include "app/config/ini_file.h"
#include "app/config/ini_update.h"

#include "common/text_ops.h"

namespace app {
namespace {

// Anything but the two other words asks: a mistyped value must not let scripts run unasked.
ScriptPolicy ScriptPolicyOf(const std::string& word) {
  const std::string value = common::LowerCase(word);
  if (value == "always") return ScriptPolicy::kAlways;
  if (value == "never") return ScriptPolicy::kNever;
  return ScriptPolicy::kAsk;
}

// An unknown word keeps the default, which never sends a login in clear.
MailTls MailTlsOf(const std::string& word, MailTls base) {
  const std::string value = common::LowerCase(word);
  if (value == "auto") return MailTls::kAuto;
  if (value == "require") return MailTls::kRequire;
  if (value == "off") return MailTls::kOff;
  return base;
}

}  // namespace

Settings ReadSettings(const IniFile& ini, const Settings& base) {
  Settings settings = base;
  // Any non-zero integer turns editor mode on; a value that is not a number keeps the base.
  settings.isEditor = ini.ReadInteger("Main", "IsEditor", base.isEditor ? 1 : 0) != 0;
  settings.codePage = ini.ReadString("Main", "CodePage", base.codePage);
  settings.smtpHost = ini.ReadString("smtp", "host", base.smtpHost);
  settings.smtpEmail = ini.ReadString("smtp", "email", base.smtpEmail);
  settings.smtpName = ini.ReadString("smtp", "name", base.smtpName);
  // Read with an empty fallback, so a missing key and an unknown word both keep base.smtpTls.
  settings.smtpTls = MailTlsOf(ini.ReadString("smtp", "tls", ""), base.smtpTls);
  settings.smtpCaFile = ini.ReadString("smtp", "cafile", base.smtpCaFile);
  MaintainerAddresses& a = settings.addresses;
  a.webPage = ini.ReadString("Addresses", "WebPage", a.webPage);
  a.mail = ini.ReadString("Addresses", "Mail", a.mail);
  a.databaseSite = ini.ReadString("Addresses", "DatabaseSite", a.databaseSite);
  a.groupSite = ini.ReadString("Addresses", "GroupSite", a.groupSite);
  a.requestMail = ini.ReadString("Addresses", "RequestMail", a.requestMail);
  a.deadLinkMail = ini.ReadString("Addresses", "DeadLinkMail", a.deadLinkMail);
  // A missing or empty Run keeps the base's policy. Any other unknown word gives kAsk, even over a
  // base of kAlways or kNever.
  if (const std::string run = ini.ReadString("Scripts", "Run", ""); !run.empty())
    settings.scriptPolicy = ScriptPolicyOf(run);
  return settings;
}

bool WriteSmtpSettings(const std::string& configFile, const Settings& settings) {
  return WriteIniValues(
      configFile, "smtp",
      {{"host", settings.smtpHost}, {"email", settings.smtpEmail}, {"name", settings.smtpName}});
}

Settings LoadSettings(const AppPaths& paths) {
  // The inner call reads the program's file over the defaults. Its result is the base for the
  // user's file, so the user's keys win key by key.
  return ReadSettings(IniFile::Load(paths.configFile), ReadSettings(IniFile::Load(paths.programConfigFile)));
}

}  // namespace app
