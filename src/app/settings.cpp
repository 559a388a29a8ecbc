#include "app/settings.h"

#include "app/app_paths.h"
#include "app/ini_file.h"
#include "app/ini_update.h"

#include "common/text_file.h"

#include <filesystem>

namespace app {

Settings ReadSettings(const IniFile& ini, const Settings& base) {
  Settings settings = base;
  settings.isEditor = ini.ReadInteger("Main", "IsEditor", base.isEditor ? 1 : 0) != 0;
  settings.codePage = ini.ReadString("Main", "CodePage", base.codePage);
  settings.smtpHost = ini.ReadString("smtp", "host", base.smtpHost);
  settings.smtpEmail = ini.ReadString("smtp", "email", base.smtpEmail);
  settings.smtpName = ini.ReadString("smtp", "name", base.smtpName);
  MaintainerAddresses& a = settings.addresses;
  a.webPage = ini.ReadString("Addresses", "WebPage", a.webPage);
  a.mail = ini.ReadString("Addresses", "Mail", a.mail);
  a.databaseSite = ini.ReadString("Addresses", "DatabaseSite", a.databaseSite);
  a.groupSite = ini.ReadString("Addresses", "GroupSite", a.groupSite);
  a.requestMail = ini.ReadString("Addresses", "RequestMail", a.requestMail);
  a.deadLinkMail = ini.ReadString("Addresses", "DeadLinkMail", a.deadLinkMail);
  return settings;
}

bool WriteSmtpSettings(const std::string& configFile, const Settings& settings) {
  try {
    const std::filesystem::path path(configFile);
    std::string old;
    if (std::filesystem::exists(path)) old = common::LoadTextFile(configFile);
    const auto text = SetIniValues(
        old, "smtp",
        {{"host", settings.smtpHost}, {"email", settings.smtpEmail}, {"name", settings.smtpName}});
    if (!text) return false;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    common::ReplaceFile(*text, configFile);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

Settings LoadSettings(const AppPaths& paths) {
  return ReadSettings(IniFile::Load(paths.configFile), ReadSettings(IniFile::Load(paths.programConfigFile)));
}

}  // namespace app
