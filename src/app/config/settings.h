#pragma once

#include <string>

namespace app {

class IniFile;
struct AppPaths;

// The maintainers' addresses. The defaults are placeholders on example.org; a catalogue's
// maintainers put their own into the [Addresses] section of config.ini.
struct MaintainerAddresses {
  std::string webPage = "https://lumarest.example.org/";
  std::string mail = "maintainers@lumarest.example.org";
  // "database?method=addRecord&tbl=1" is appended for "Direct Updates".
  std::string databaseSite = "https://lumarest.example.org/";
  // "/group/" is appended for the address of a new record in an empty catalogue.
  std::string groupSite = "https://groups.example.org";
  std::string requestMail = "requests@lumarest.example.org";
  std::string deadLinkMail = "deadlinks@lumarest.example.org";

  std::string DirectUpdatesAddress() const { return databaseSite + "database?method=addRecord&tbl=1"; }
  std::string GroupPrefix() const { return groupSite + "/group/"; }
};

// [Scripts] Run: whether the scripts a catalogue brings run after a question, always or never.
enum class ScriptPolicy { kAsk, kAlways, kNever };

// [smtp] tls: auto encrypts whenever a login will be sent (and when the server offers it), require
// always, off never (and then no login is sent).
enum class MailTls { kAuto, kRequire, kOff };

// The run-time settings read from config.ini at start-up.
struct Settings {
  bool isEditor = false;
  std::string codePage;  // empty: UTF-8
  std::string smtpHost;
  std::string smtpEmail;
  std::string smtpName;
  MailTls smtpTls = MailTls::kAuto;
  std::string smtpCaFile;  // certificate authorities for the mail server; empty: the system's
  MaintainerAddresses addresses;
  ScriptPolicy scriptPolicy = ScriptPolicy::kAsk;
};

// The settings that `ini` gives, and for the keys that it lacks those of `base`.
Settings ReadSettings(const IniFile& ini, const Settings& base = {});
// The program's config.ini, then the user's over it.
Settings LoadSettings(const AppPaths& paths);

// Writes host, email and name under [smtp] of the file, keeping the rest of it; false when the
// file cannot be written (the old one then stays whole) or a value holds a line break.
bool WriteSmtpSettings(const std::string& configFile, const Settings& settings);

}  // namespace app
