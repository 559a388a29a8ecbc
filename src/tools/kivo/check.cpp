/*
 * Checks a script without running it. A program with a silent host and every library declared,
 * including the GUI ones when the plug-in provides them, goes to the static checker along with the
 * names the hosting program adds. Each finding is printed, and the exit status says whether there
 * were any.
 */
#include "tools/kivo/check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/host.h"
#include "engine/program_check.h"
#include "libs/script_libraries.h"
#include "tools/kivo/gui_run.h"
#include "tools/kivo/script_text.h"

namespace kivo {
namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

// What Lumarest declares for the scripts it runs beside the libraries kivo has: lumarest_locals'
// variables and functions, and the finish script's canclose.
const std::vector<std::string> kProgramNames = {"dbver", "progver", "sendmail", "getuserinfo", "canclose"};

void Print(const std::string& path, const engine::Finding& finding) {
  const engine::SourcePlace& place = finding.place;
  // The place's own file is printed rather than `path`; only a finding without a known place falls
  // back to the script's path.
  if (place.Known()) {
    std::printf("%s:%d:%d: %s\n", place.file.c_str(), place.line, place.column, finding.message.c_str());
  } else {
    std::printf("%s: %s\n", path.c_str(), finding.message.c_str());
  }
}

}  // namespace

int CheckScript(const std::string& path) {
  const std::optional<std::string> text = ReadScriptText(path);
  if (!text) {
    std::fprintf(stderr, "kivo: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return kUnreadable;
  }
  engine::SilentHost host;
  engine::TCLineParser program;
  program.SetHost(host);
  ListingLibraries gui;
  // The GUI step lets the checker know the GUI library's functions; without the GUI it declares
  // nothing.
  libs::RegisterScriptLibraries(program.StaticCaller(),
                                [&gui](engine::TStaticCaller& caller) { gui.Register(caller); });
  program.StaticCaller().DeclareLibraries();
  const std::vector<engine::Finding> findings = engine::CheckProgram(program, *text, path, kProgramNames);
  for (const engine::Finding& finding : findings) Print(path, finding);
  // The flush ensures every finding is written before the status is returned.
  std::fflush(stdout);
  return findings.empty() ? kClean : kFindings;
}

}  // namespace kivo
