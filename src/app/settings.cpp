#include "app/settings.h"

#include "app/ini_file.h"

namespace app {

Settings ReadSettings(const IniFile& ini) {
  Settings settings;
  settings.isEditor = ini.ReadInteger("Main", "IsEditor", 0) != 0;
  settings.codePage = ini.ReadString("Main", "CodePage", "");
  settings.smtpHost = ini.ReadString("smtp", "host", "");
  settings.smtpEmail = ini.ReadString("smtp", "email", "");
  settings.smtpName = ini.ReadString("smtp", "name", "");
  MaintainerAddresses& a = settings.addresses;
  a.webPage = ini.ReadString("Addresses", "WebPage", a.webPage);
  a.mail = ini.ReadString("Addresses", "Mail", a.mail);
  a.databaseSite = ini.ReadString("Addresses", "DatabaseSite", a.databaseSite);
  a.groupSite = ini.ReadString("Addresses", "GroupSite", a.groupSite);
  a.requestMail = ini.ReadString("Addresses", "RequestMail", a.requestMail);
  a.deadLinkMail = ini.ReadString("Addresses", "DeadLinkMail", a.deadLinkMail);
  return settings;
}

}  // namespace app
