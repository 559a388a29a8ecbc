// lmo: the command-line companion of the catalogue's data files.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/db_class.h"
#include "catalogue/kept_scripts.h"
#include "catalogue/lzh/codec.h"
#include "common/code_page.h"
#include "common/text_file.h"
#include "linkcheck/link_checker.h"
#include "linkcheck/result_cache.h"
#include "tools/lmo/catalogue_json.h"
#include "tools/lmo/check_links_command.h"
#include "tools/lmo/search_command.h"
#include "tools/lmo/usage_error.h"

namespace lmo {
namespace {

// The statuses that every command shares; CheckLinks gives 1 and 2 its own meanings on top of
// these.
constexpr int kSuccess = 0;
constexpr int kFileFailure = 1;
constexpr int kUsageFailure = 2;

// Printed with kHelp after it for --help and -h, and alone on stderr when no command is given.
constexpr char kUsage[] = R"(Usage:
  lmo compress IN OUT       pack any file into the compressed container (4-byte length, LZH stream)
  lmo decompress IN OUT     unpack a compressed container
  lmo unpack IN.lmo OUT     write the plain text of a packed data file (fields ended by byte 0)
  lmo dump [--salvage] IN.lmo
                            print the catalogue as JSON
  lmo build IN.json OUT.lmo write a packed data file from such JSON
  lmo search IN.lmo [--fields=name,comment,link,type] [--and|--or] [--case]
             [--since=YYYY-MM-DD] [--sort=N] [--desc] [--] TEXT
  lmo check-links IN.lmo [--jobs N] [--timeout S] [--max-age AGE] [--json]
                            check every record's link; list the ones not alive
  lmo --help | --version
Options of every command: [--max-size=SIZE] [--lock-wait=SECONDS]; of dump, build, search and
check-links also [--codepage=NAME].
)";

constexpr char kHelp[] = R"(
dump writes, and build reads:
  {"version": "1.2", "updaters": ["a@b.c"], "startScript": "", "finishScript": "",
   "records": [{"name": "...", "comment": "...", "type": "game", "link": "...", "date": "2004-03-05"}]}
Texts are bytes. A text that is valid UTF-8 is a JSON string. Any other text is written as
{"bytes": "..."}, in which each character from U+0000 to U+00FF stands for the byte of the same value
(so "caf\u00e9" in that form is the 4 bytes 63 61 66 E9). build takes either form for any text, so
build of dump X gives X back byte for byte for any data file that the program wrote. Missing keys
in build's input count as empty; a missing date is 1899-12-30, the catalogue's "never set".

--codepage=NAME reads and writes the catalogue's texts in a single-byte code page such as
windows-1250 (any name iconv knows): dump then writes every text as a JSON string of its characters,
build turns such strings back into those bytes, and search takes TEXT and prints its rows in UTF-8.
A byte that stands for no character travels as a private-use character (U+F780 + byte - 0x80).

dump --salvage prints what could be read of a damaged catalogue (the records before the damage)
and still exits with status 1.

--max-size=SIZE is the most a file or an unpacked text may hold: bytes, or a number followed by
K, M or G; default 64M, at most 2G less one byte. A packed file that announces more is refused
before anything is unpacked. --lock-wait=SECONDS is how long to wait for a file that another
process holds locked (default 30); a file still locked then is an error.

search runs the program's search. TEXT holds keywords separated by blanks; "double quotes" keep
blanks inside one keyword, a leading ! excludes a keyword, ? matches any one byte. Defaults: fields
name and comment, --or, not case-sensitive, no date criterion, sort column 0 ascending. --fields=
with an empty list selects no field. --sort: 0 name, 1 type, 2 comment, 3 link, 4 record order.
Each row is No<TAB>Name<TAB>Type<TAB>Comment<TAB>Link with tab, line feed, carriage return and
backslash inside a field written as \t \n \r \\; the last line is "Result count: N".

check-links asks the server of every record's link whether it is there, each distinct link once:
HEAD first, a GET of the first byte where a server refuses HEAD, redirects followed up to 5.
--jobs N connections in all (default 16), never more than 2 to one host; --timeout S seconds for
one request (default 10; fractions allowed). A link is
  alive     answered 2xx, after temporary redirects if any
  moved     alive, but its first answer was a permanent redirect (301, 308): "moved
            permanently -> NEW ADDRESS" tells the address to put in the record
  dead      404 or 410, no such host name, connection refused, an FTP server's 550, or a link
            the program does not open (no http://, https://, ftp:// or mailto: in front)
  doubtful  time-outs, 403, 429, 5xx, TLS failures (a self-signed certificate too), more than
            5 redirects: asked once more a little later (after Retry-After for 429 and 503, if
            that asks for at most a minute), and only the second answer counts
  skipped   mailto: addresses
ftp:// links are asked for the file's size, or listed when they end in "/". Proxies come from
the environment (http_proxy, https_proxy, no_proxy). Prints one line per record whose link is
not alive: No<TAB>Name<TAB>Link<TAB>what was found, escaped as search escapes its rows, then
"Links: N checked ...: A alive, M moved, D dead, U doubtful, S skipped". --json prints instead
one JSON object per record and line: {"record", "name", "link", "outcome", "status" (the last
HTTP or FTP code, or null), "detail", "final_url" (where the redirects ended, or null),
"cached"}, and the summary on stderr. Results are kept in
$XDG_DATA_HOME/lumarest/link-checks/ (~/.local/share/...) under the SHA-256 of the data file;
a link found alive or moved within --max-age (default 1d; 0 checks everything; s, m, h, d) is
not asked again, and "cached" is true for it. When no server answered at all, stderr says so:
on a machine that is offline every link reads dead. Exit status 0 when no link is dead, 1 when
some are, 2 for wrong usage or a data file that cannot be read or loaded.

Exit status: 0 success, 1 a file that cannot be read, loaded or written (the reason on stderr),
2 wrong usage (what was wrong on stderr).
)";

// Loader messages go to stderr with their reasons; the program would show them in message boxes.
class StderrMessages : public catalogue::MessageSink {
 public:
  // A failure prints the message, then the reason on its own line after "lmo: ".
  void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
  void ShowFailure(const std::string& text, const std::string& reason) override {
    std::cerr << text << "\nlmo: " << reason << '\n';
  }
};

// What the options that several commands share ask for.
struct Settings {
  // A default-constructed code page is UTF-8, so without --codepage the texts pass unconverted.
  common::CodePage page;
  catalogue::LoadLimits limits;
  // Set only for dump; it lets Dump print a partly loaded catalogue.
  bool salvage = false;
};

struct CommandLine {
  std::string command;
  Settings settings;
  std::vector<std::string> rest;  // the operands, and for search and check-links their own options
};

// Bytes, or a number followed by K, M or G; the container's length field caps it.
std::size_t ParseSize(const std::string& option, std::string_view text) {
  const std::string_view suffixes = "KMG";
  int shift = 0;
  if (!text.empty() && suffixes.find(text.back()) != std::string_view::npos) {
    // K, M and G shift by 10, 20 and 30 bits: "64M" is 64 << 20 = 67108864.
    shift = 10 * (static_cast<int>(suffixes.find(text.back())) + 1);
    text.remove_suffix(1);
  }
  std::uint64_t value = 0;
  // At most ten digits keeps value * 10 within 64 bits, and the shift by 30 as well; the result is
  // then held to INT32_MAX.
  bool valid = !text.empty() && text.size() <= 10;
  for (char c : text) valid = valid && c >= '0' && c <= '9';
  if (valid) {
    for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    value <<= shift;
  }
  // Zero is refused, so "0" and "0K" both fail; "2G" is 2147483648, one past INT32_MAX, and fails
  // too.
  if (!valid || value == 0 || value > INT32_MAX)
    throw UsageError(option + ": expected a size such as 1000000, 64M or 1G, at most 2G less one byte");
  return static_cast<std::size_t>(value);
}

std::chrono::milliseconds ParseSeconds(const std::string& option, std::string_view text) {
  int seconds = 0;
  // Four digits at most, so stoi cannot overflow; "3601" passes the length test but fails the
  // range check.
  bool valid = !text.empty() && text.size() <= 4;
  for (char c : text) valid = valid && c >= '0' && c <= '9';
  if (valid) seconds = std::stoi(std::string(text));
  if (!valid || seconds > 3600) throw UsageError(option + ": expected whole seconds from 0 to 3600");
  return std::chrono::seconds(seconds);
}

// Takes the shared options out of the arguments after the command; refuses those the command
// has no use for.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Run has already returned when the list is empty.
  line.command = arguments[0];
  // These two read their own options from `rest`.
  const bool ownOptions = line.command == "search" || line.command == "check-links";
  // Only commands that read or write catalogue texts take --codepage; for the others it falls
  // through to the unknown-option error.
  const bool textCommand = ownOptions || line.command == "dump" || line.command == "build";
  bool optionsEnded = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || !argument.starts_with("--")) {
      line.rest.push_back(argument);
      continue;
    }
    // Without '=', find gives npos, and npos + 1 wraps to 0, so value is the whole argument; only
    // the branches that test for '=' use it.
    const std::string_view value = std::string_view(argument).substr(argument.find('=') + 1);
    // The shared options need '='. "--max-size 64M" is not taken here, and for commands without
    // their own options it is an unknown option.
    if (argument.starts_with("--max-size=")) {
      line.settings.limits.unpacked = ParseSize("--max-size", value);
    } else if (argument.starts_with("--lock-wait=")) {
      line.settings.limits.lock.limit = ParseSeconds("--lock-wait", value);
    } else if (textCommand && argument.starts_with("--codepage=")) {
      const auto page = common::CodePage::Find(std::string(value));
      if (!page) throw UsageError("--codepage: unknown code page \"" + std::string(value) + "\"");
      line.settings.page = *page;
    } else if (line.command == "dump" && argument == "--salvage") {
      line.settings.salvage = true;
    } else if (ownOptions) {
      optionsEnded = argument == "--";
      line.rest.push_back(argument);
    } else if (argument == "--") {
      // For the other commands "--" itself is dropped, and the arguments after it become operands.
      optionsEnded = true;
    } else {
      // The message names only the option, without its value.
      throw UsageError(line.command + ": unknown option " + argument.substr(0, argument.find('=')));
    }
  }
  return line;
}

void ExpectOperands(const CommandLine& line, size_t count, const char* names) {
  if (line.rest.size() == count) return;
  throw UsageError(line.command + " takes " + names + "; " + std::to_string(line.rest.size()) +
                   (line.rest.size() == 1 ? " operand was given" : " operands were given"));
}

// Standard output that cannot take the text (a full disk, a closed pipe) is a failure.
void WriteOut(const std::string& text) {
  // fflush is checked too, since a buffered write can fail only when the buffer is flushed.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw std::runtime_error(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
}

std::string ReadInput(const std::string& path, const Settings& settings) {
  // Every input goes through the same size cap and lock wait, so --max-size and --lock-wait apply
  // to JSON input as well.
  return common::ReadWholeFile(path, settings.limits.unpacked, settings.limits.lock);
}

// Names the file that a failure of its content came from.
template <typename Work>
auto About(const std::string& path, Work work) {
  try {
    return work();
  } catch (const common::FileError&) {
    throw;
  } catch (const std::exception& failure) {
    throw std::runtime_error(path + ": " + failure.what());
  }
}

// Loads a data file; kNoFile is an error here, a failure has been reported with its reason.
catalogue::LoadOutcome Load(const std::string& path, const Settings& settings, catalogue::TDBClass& db,
                            catalogue::KeptScripts& effects) {
  const catalogue::LoadOutcome outcome = db.LoadFromFile(path, effects, settings.limits);
  // The loader returns a missing file as an outcome rather than reporting it, so here it becomes a
  // read FileError with ENOENT, which Main prints with status 1.
  if (outcome == catalogue::LoadOutcome::kNoFile)
    throw common::FileError(common::FileError::kRead, path, std::strerror(ENOENT), ENOENT);
  return outcome;
}

int Transcode(const CommandLine& line) {
  ExpectOperands(line, 2, "IN and OUT");
  const std::string& in = line.rest[0];
  // The limit caps only what decompress produces; compress relies on the cap on its input.
  const std::size_t limit = line.settings.limits.unpacked;
  const std::string bytes = ReadInput(in, line.settings);
  // About puts IN's path in front of codec errors; read and replace errors carry their own.
  const std::string out = About(in, [&] {
    return line.command == "compress" ? catalogue::CompressString(bytes)
                                      : catalogue::DecompressString(bytes, limit);
  });
  common::ReplaceFile(out, line.rest[1], line.settings.limits.lock);
  return kSuccess;
}

// The plain text is what the loader parses, so a stream that does not decode is reported as it would be.
int Unpack(const CommandLine& line) {
  ExpectOperands(line, 2, "IN.lmo and OUT");
  const std::string& in = line.rest[0];
  std::string text;
  try {
    // An LZH error is reported with the loader's failure message, so unpack fails as the loader
    // would on a damaged stream; read errors still go to Main.
    text = catalogue::DecompressString(ReadInput(in, line.settings), line.settings.limits.unpacked);
  } catch (const catalogue::LzhError& failure) {
    StderrMessages().ShowFailure(catalogue::kLoadFailedMessage, in + ": " + failure.what());
    return kFileFailure;
  }
  common::ReplaceFile(text, line.rest[1], line.settings.limits.lock);
  return kSuccess;
}

int Dump(const CommandLine& line) {
  ExpectOperands(line, 1, "IN.lmo");
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  catalogue::KeptScripts effects;
  // Any outcome other than kLoaded, such as a damaged file, prints nothing unless --salvage asks
  // for the records read so far.
  const bool loaded = Load(line.rest[0], line.settings, db, effects) == catalogue::LoadOutcome::kLoaded;
  if (!loaded && !line.settings.salvage) return kFileFailure;
  WriteOut(CatalogueToJson(db, effects.scripts, line.settings.page).dump(2) + "\n");
  return loaded ? kSuccess : kFileFailure;
}

int Build(const CommandLine& line) {
  ExpectOperands(line, 2, "IN.json and OUT.lmo");
  const std::string& in = line.rest[0];
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  // The JSON is read as bytes and parsed with the depth limit; nlohmann's parse errors and
  // invalid_argument come back with IN's path in front.
  const std::string json = ReadInput(in, line.settings);
  const catalogue::TScripts scripts =
      About(in, [&] { return CatalogueFromJson(ParseCatalogueJson(json), db, line.settings.page); });
  // A false return from SaveToFile gives status 1.
  return db.SaveToFile(line.rest[1], scripts, line.settings.limits.lock) ? kSuccess : kFileFailure;
}

int Search(const CommandLine& line) {
  // Takes the data file and the search options from rest; the shared options are already gone.
  SearchRequest request = ParseSearchArguments(line.rest);
  const common::CodePage& page = line.settings.page;
  // The terminal gives TEXT in UTF-8; the catalogue holds bytes of its code page.
  std::optional<std::string> keywords = page.FromUtf8(request.criteria.text);
  if (!keywords) throw UsageError("search: TEXT holds a character that the code page lacks");
  request.criteria.text = std::move(*keywords);
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  catalogue::KeptScripts effects;
  if (Load(request.dataFile, line.settings, db, effects) != catalogue::LoadOutcome::kLoaded)
    return kFileFailure;
  std::string output;
  const std::vector<catalogue::TResultRow> rows = RunSearch(db, request.criteria, request.sort);
  for (const catalogue::TResultRow& row : rows) {
    const std::string text = FormatResultRow(row);
    // Each row is converted to UTF-8 after it is formatted.
    output += (page.IsUtf8() ? text : page.ToUtf8(text)) + "\n";
  }
  output += "Result count: " + std::to_string(rows.size()) + "\n";
  WriteOut(output);
  return kSuccess;
}

// Shows how far the check has come on a terminal, at most ten times a second.
class ProgressLine {
 public:
  // Progress is drawn only when stderr is a terminal, so a redirected stderr gets no control
  // sequences.
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() {
    // Carriage return and ESC [K erase the progress line, so the output that follows starts on a
    // clean line.
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Show(const linkcheck::CheckProgress& progress) {
    const auto now = std::chrono::steady_clock::now();
    // Calls within 100 ms of the last drawn one are dropped; last_ starts at the clock's epoch, so
    // the first call draws.
    if (!shown_ || now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    std::cerr << "\r" << progress.done << "/" << progress.total << " checked, " << progress.dead << " dead, "
              << progress.doubtful << " doubtful" << std::flush;
  }

 private:
  bool shown_;
  std::chrono::steady_clock::time_point last_;
};

// Exit status 2 for a data file that cannot be read or loaded, 1 when some link is dead.
int CheckLinks(const CommandLine& line) {
  // Within check-links, 2 means nothing could be checked and 1 means some link is dead.
  constexpr int kSomeDead = 1;
  constexpr int kCannotCheck = 2;
  CheckLinksRequest request = ParseCheckLinksArguments(line.rest);
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  std::string bytes;
  try {
    // The raw bytes are read first to key the result cache, then the file is loaded once more
    // through the catalogue loader.
    bytes = ReadInput(request.dataFile, line.settings);
    catalogue::KeptScripts effects;
    if (Load(request.dataFile, line.settings, db, effects) != catalogue::LoadOutcome::kLoaded)
      return kCannotCheck;
  } catch (const common::FileError& failure) {
    std::cerr << "lmo: " << failure.Describe() << '\n';
    return kCannotCheck;
  }
  std::vector<linkcheck::CheckJob> jobs;
  // Each record's number goes with its link, so results can be matched back to names.
  for (int n = 1; n <= db.Count(); ++n) jobs.push_back({n, db.Item(n).Link});
  linkcheck::ResultCache cache(
      linkcheck::ResultCache::FileFor(bytes, linkcheck::ResultCache::DefaultFolder()));
  // The checker reads and fills the cache through this pointer, so cache must outlive checker, as
  // the inner block ensures.
  request.options.cache = &cache;
  std::vector<linkcheck::LinkResult> results;
  {
    ProgressLine progress;
    linkcheck::LinkChecker checker(
        std::move(jobs), request.options,
        [&](const linkcheck::LinkResult&, const linkcheck::CheckProgress& done) { progress.Show(done); });
    checker.Run();
    results = checker.Results();
  }
  try {
    // A failed save is reported and does not change the exit status.
    cache.Save();
  } catch (const common::FileError& failure) {
    std::cerr << "lmo: the results are not kept: " << failure.Describe() << '\n';
  }
  // Sorted by record number; stable, so results for the same record keep their order.
  std::stable_sort(results.begin(), results.end(),
                   [](const auto& a, const auto& b) { return a.record < b.record; });
  const common::CodePage& page = line.settings.page;
  std::string output;
  bool someDead = false;
  for (const linkcheck::LinkResult& result : results) {
    const std::string& name = db.Item(result.record).Name;
    const linkcheck::Outcome outcome = result.verdict.outcome;
    // A dead link sets status 1 whether or not its line is printed, in JSON mode too.
    someDead = someDead || outcome == linkcheck::Outcome::kDead;
    if (request.json) {
      output += CheckResultToJson(result, name, page).dump() + "\n";
    } else if (outcome != linkcheck::Outcome::kAlive && outcome != linkcheck::Outcome::kSkipped) {
      output += FormatCheckLine(result, name, page) + "\n";
    }
  }
  if (NoServerAnswered(results))
    std::cerr
        << "lmo: no server answered at all; if this machine is offline, the links called dead may only be "
           "out of reach\n";
  const std::string summary = SummaryLine(results) + "\n";
  // In JSON mode stdout holds only one JSON object per line, so the summary goes to stderr.
  if (request.json) {
    std::cerr << summary;
  } else {
    output += summary;
  }
  WriteOut(output);
  return someDead ? kSomeDead : kSuccess;
}

int Run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    std::cerr << kUsage;
    return kUsageFailure;
  }
  // -h is taken as --help, although the usage text names only --help.
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "--version") {
    if (arguments.size() > 1) throw UsageError(arguments[0] + " takes nothing after it");
    // LUMAREST_VERSION must be a string literal, joined at compile time with the text around it.
    WriteOut(arguments[0] == "--version" ? "lmo " LUMAREST_VERSION "\n" : std::string(kUsage) + kHelp);
    return kSuccess;
  }
  // Any other first argument, even an option, is taken as the command and rejected once the shared
  // options are parsed.
  const CommandLine line = ParseCommandLine(arguments);
  if (line.command == "compress" || line.command == "decompress") return Transcode(line);
  if (line.command == "unpack") return Unpack(line);
  if (line.command == "dump") return Dump(line);
  if (line.command == "build") return Build(line);
  if (line.command == "search") return Search(line);
  if (line.command == "check-links") return CheckLinks(line);
  throw UsageError("unknown command \"" + line.command + "\"");
}

int Main(const std::vector<std::string>& arguments) {
  // Usage errors give status 2 and a hint, file errors their described reason and status 1, and
  // any other exception its message and status 1.
  try {
    return Run(arguments);
  } catch (const UsageError& failure) {
    std::cerr << "lmo: " << failure.what() << "\nTry 'lmo --help' for more information.\n";
    return kUsageFailure;
  } catch (const common::FileError& failure) {
    std::cerr << "lmo: " << failure.Describe() << '\n';
    return kFileFailure;
  } catch (const std::exception& failure) {
    std::cerr << "lmo: " << failure.what() << '\n';
    return kFileFailure;
  }
}

}  // namespace
}  // namespace lmo

int main(int argc, char** argv) {
  // The program name is dropped, so Main sees the command first.
  return lmo::Main({argv + 1, argv + argc});
}
