// kivo FILE: runs a Kivo program from a terminal the way the program runs its scripts.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/failure.h"
#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "tools/kivo/console_host.h"
#include "tools/kivo/libraries.h"
#include "tools/kivo/script_text.h"

namespace {

constexpr int kExitRun = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUnreadable = 2;

constexpr char kUsage[] =
    "Usage: kivo FILE\n"
    "       kivo --help\n"
    "\n"
    "Runs the Kivo program in FILE: its top-level statements, then main().\n"
    "showmessage prints to standard output; inputbox and messagedlg read their answer\n"
    "from standard input (y/yes or n/no for Yes/No dialogs). Script errors are printed\n"
    "on standard error as \"Error in script: CODE, with log string: MESSAGE\" and the\n"
    "script goes on. Include files are looked up from the current directory.\n"
    "\n"
    "Exit status: 0 after a run, 1 when a failure stopped the run, 2 when FILE cannot\n"
    "be read or the arguments are wrong.\n";

int RunScript(const std::string& path) {
  std::optional<std::string> text = kivo_tool::ReadScriptText(path);
  if (!text) {
    std::fprintf(stderr, "kivo: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return kExitUnreadable;
  }
  kivo_tool::ConsoleHost host(stdin, stdout, stderr);
  kivo::SetErrorHook(
      [&host](int code, const std::string& message, const std::string&) { host.ShowError(code, message); });
  kivo::SetScriptDiagnostics(true);

  kivo::TCLineParser program;
  program.SetHost(host);
  program.SetProcessMessagesHook([&host] { host.ProcessMessages(); });
  program.FunctionHolder().ProcessMessagesEnabled = true;
  try {
    kivo_tool::RegisterScriptLibraries(program.StaticCaller());
    program.StaticCaller().DeclareLibraries();
    program.Run(std::move(*text));
  } catch (const common::Failure& failure) {
    host.ShowFailure(failure.what());
    return kExitFailure;
  }
  return kExitRun;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return kExitRun;
  }
  if (args.size() == 1 && !args[0].starts_with('-')) return RunScript(args[0]);
  std::fputs(kUsage, stderr);
  return kExitUnreadable;
}
