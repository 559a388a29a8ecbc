// kivo FILE: runs a Kivo program from a terminal the way the program runs its scripts.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/text_ops.h"
#include "engine/cline_parser.h"
#include "libs/script_libraries.h"
#include "tools/kivo/check.h"
#include "tools/kivo/console_host.h"
#include "tools/kivo/gui_run.h"
#include "tools/kivo/script_text.h"

namespace {

// These are the exit statuses listed at the end of kUsage.
constexpr int kExitRun = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUnreadable = 2;

constexpr char kUsage[] =
    "Usage: kivo FILE\n"
    "       kivo --no-gui FILE\n"
    "       kivo --window-dialogs FILE\n"
    "       kivo --plain [--no-gui | --window-dialogs] FILE\n"
    "       kivo --where [OPTION]... FILE\n"
    "       kivo --check FILE\n"
    "       kivo --functions\n"
    "       kivo --constants\n"
    "       kivo --help | --version\n"
    "\n"
    "Runs the Kivo program in FILE: its top-level statements, then main().\n"
    "showmessage prints to standard output; inputbox and messagedlg read their answer\n"
    "from standard input (y/yes or n/no for Yes/No dialogs). Script errors are printed\n"
    "on standard error as \"Error in script: CODE, with log string: MESSAGE\" and the\n"
    "script goes on. Include files are looked up from the current directory.\n"
    "\n"
    "With a display (DISPLAY set, or QT_QPA_PLATFORM given) scripts can build windows\n"
    "through vcl_vcl: kivo runs the top-level statements and main(), then serves the\n"
    "windows until the last form the script showed is closed. --no-gui runs without\n"
    "windows; --window-dialogs shows showmessage, inputbox and messagedlg as message\n"
    "boxes instead of on the terminal. --plain evaluates every statement from its text\n"
    "each time it runs, the slow reference that the default evaluation must match.\n"
    "--where (or KIVO_WHERE=1 in the environment) follows every error line with\n"
    "\"  at FILE:LINE:COLUMN: STATEMENT\", the statement that failed as written.\n"
    "--check reads FILE without running it and prints what is certain to go wrong or\n"
    "is likely to, one \"FILE:LINE:COLUMN: message\" line each.\n"
    "\n"
    "--functions lists every library function, one per line:\n"
    "LIBRARY<TAB>NAME<TAB>PARAMS<TAB>DOC, in declaration order. --constants lists the\n"
    "predeclared variables: NAME<TAB>KIND<TAB>VALUE<TAB>DESCRIPTION.\n"
    "\n"
    "Exit status: 0 after a run, 1 when a failure stopped the run, 2 when FILE cannot\n"
    "be read or the arguments are wrong. --check: 0 without findings, 1 with findings.\n";

// main fills this from the arguments; a path left empty means the arguments were wrong.
struct Options {
  bool gui = true;
  kivo::RunOptions run;
  std::string path;
};

// Reads the script, then runs it with windows when the GUI is wanted and a display is reachable,
// and otherwise on the terminal through a ConsoleHost.
int RunScript(const Options& options) {
  std::optional<std::string> text = kivo::ReadScriptText(options.path);
  if (!text) {
    std::fprintf(stderr, "kivo: cannot read %s: %s\n", options.path.c_str(), std::strerror(errno));
    return kExitUnreadable;
  }
  if (options.gui && kivo::DisplayReachable()) return kivo::RunGuiScript(std::move(*text), options.run);
  // windowDialogs has no effect here; it only reaches the GUI run.
  kivo::ConsoleHost host(stdin, stdout, stderr);
  engine::TCLineParser program(options.run.evaluation);
  // Serve installs the error hooks before registration and the run can report through them.
  host.Serve(program, options.run.places);
  program.SetSourceName(options.path);
  try {
    libs::RegisterScriptLibraries(program.StaticCaller());
    program.StaticCaller().DeclareLibraries();
    // Only a common::Failure stops the run with status 1 and a "kivo: " line.
    program.Run(std::move(*text));
  } catch (const common::Failure& failure) {
    host.ShowFailure(failure.what());
    return kExitFailure;
  }
  return kExitRun;
}

// A program with every library declared, for the two listings.
void ListDeclarations(bool functions) {
  // No host is set: the listings only read declarations and run nothing.
  engine::TCLineParser program;
  kivo::ListingLibraries gui;
  libs::RegisterScriptLibraries(program.StaticCaller(),
                                [&gui](engine::TStaticCaller& caller) { gui.Register(caller); });
  program.StaticCaller().DeclareLibraries();
  engine::TFunctionHolder& holder = program.FunctionHolder();
  if (functions) {
    // Functions are numbered from 1 to FunctionCount inclusive; those that are not library
    // functions are skipped.
    for (int i = 1; i <= holder.FunctionCount(); ++i) {
      const engine::TFunction* f = holder.FunctionAt(i);
      if (f->kind != engine::kLibraryFunction) continue;
      std::printf("%s\t%s\t%s\t%s\n", f->library.c_str(), f->name.c_str(), f->Params.c_str(), f->Doc.c_str());
    }
    return;
  }
  engine::TVarHandler& global = program.Context().GlobalScope();
  // Variables come out in the global scope's order, names lowercased, with KindWord and the
  // value's text.
  for (int i = 1; i <= global.EntryCount(); ++i) {
    const engine::TVarEntry* entry = global.EntryAt(i);
    std::printf("%s\t%s\t%s\t%s\n", common::LowerCase(entry->name).c_str(), engine::KindWord(entry->kind),
                global.EntryValueText(i).c_str(), entry->description.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Holds every argument except the program's name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The informational options count only when alone: "kivo --help x" reaches the option loop,
  // where "--help" is unknown and leads to the usage on standard error with status 2.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return kExitRun;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::fputs("kivo " LUMAREST_VERSION "\n", stdout);
    return kExitRun;
  }
  // --check takes exactly one file and no other options.
  if (args.size() == 2 && args[0] == "--check") return kivo::CheckScript(args[1]);
  if (args.size() == 1 && (args[0] == "--functions" || args[0] == "--constants")) {
    ListDeclarations(args[0] == "--functions");
    return kExitRun;
  }
  Options options;
  const char* where = std::getenv("KIVO_WHERE");
  // Only the exact value "1" turns places on; "--where" still turns them on when the variable is
  // absent.
  options.run.places = where && std::string_view(where) == "1";
  for (const std::string& arg : args) {
    if (arg == "--no-gui") {
      options.gui = false;
    } else if (arg == "--window-dialogs") {
      options.run.windowDialogs = true;
    } else if (arg == "--where") {
      options.run.places = true;
    } else if (arg == "--plain") {
      options.run.evaluation = engine::Evaluation::kPlain;
    } else if (!arg.starts_with('-') && options.path.empty()) {
      options.path = arg;
    } else {
      // An unknown option or a second file empties the path, so "kivo a b" prints the usage and
      // exits with 2 instead of running a.
      options.path.clear();
      break;
    }
  }
  // The path also names the script in the error places.
  options.run.name = options.path;
  if (!options.path.empty()) return RunScript(options);
  std::fputs(kUsage, stderr);
  // Wrong arguments share status 2 with an unreadable file.
  return kExitUnreadable;
}
