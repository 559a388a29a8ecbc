#pragma once

#include <map>
#include <string>

namespace app {

struct AppState;

enum class ScriptKind { kStart, kFinish };

// Whether a script that came with a catalogue may run. Catalogues come from elsewhere, and their
// scripts can start programs, change files and send mail, so by default the user is asked before a
// script runs for the first time in a run; one answer covers both scripts of the catalogue. config.ini
// holds the policy ([Scripts] Run=ask, always or never) and, under [TrustedScripts], the fingerprint
// of every script the user always lets run.
class ScriptTrust {
 public:
  explicit ScriptTrust(AppState& state) : state_(state) {}

  // The answer of this run for the loaded catalogue, else config.ini's, else the user's.
  bool MayRun(const std::string& script, ScriptKind kind);

  // The key of `script` under [TrustedScripts]: the SHA-256, in lower-case hexadecimal, of what will
  // run: the script, and when it includes files, each of them in the order they are spliced in.
  static std::string Fingerprint(const std::string& script);

 private:
  struct Pinned;

  bool Trusted(const std::string& fingerprint) const;
  bool Ask(const std::string& script, ScriptKind kind, const Pinned& pinned);
  void Remember();
  std::string CatalogueKey() const;

  AppState& state_;
  std::map<std::string, bool> answered_;  // by CatalogueKey()
};

}  // namespace app
