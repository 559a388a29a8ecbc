#pragma once

#include <map>
#include <string>

namespace app {

struct AppState;

// Whether a script that came with a catalogue may run. Catalogues come from elsewhere, and their
// scripts can start programs, change files and send mail, so by default the user is asked before a
// script runs for the first time in a run. config.ini holds the policy ([Scripts] Run=ask, always
// or never) and, under [TrustedScripts], the SHA-256 of every script the user always lets run.
class ScriptTrust {
 public:
  explicit ScriptTrust(AppState& state) : state_(state) {}

  // The answer of this run, else config.ini's, else the user's.
  bool MayRun(const std::string& script);

  // The key of `script` under [TrustedScripts]: its SHA-256 in lower-case hexadecimal.
  static std::string Fingerprint(const std::string& script);

 private:
  bool Trusted(const std::string& fingerprint) const;
  bool Ask(const std::string& fingerprint);

  AppState& state_;
  std::map<std::string, bool> answered_;  // by fingerprint
};

}  // namespace app
