// lmo: the command-line companion of the catalogue's data files.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/db_class.h"
#include "catalogue/kept_scripts.h"
#include "catalogue/lzh.h"
#include "common/text_file.h"
#include "tools/lmo/catalogue_json.h"
#include "tools/lmo/search_command.h"

namespace lmo {
namespace {

constexpr int kSuccess = 0;
constexpr int kFileFailure = 1;
constexpr int kUsageFailure = 2;

constexpr char kUsage[] = R"(Usage:
  lmo compress IN OUT       pack any file into the compressed container (4-byte length, LZH stream)
  lmo decompress IN OUT     unpack a compressed container
  lmo unpack IN.lmo OUT     write the plain text of a packed data file (fields ended by byte 0)
  lmo dump IN.lmo           print the catalogue as JSON
  lmo build IN.json OUT.lmo write a packed data file from such JSON
  lmo search IN.lmo [--fields=name,comment,link,type] [--and|--or] [--case]
             [--since=YYYY-MM-DD] [--sort=N] [--desc] [--] TEXT
  lmo --help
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

search runs the program's search. TEXT holds keywords separated by blanks; "double quotes" keep
blanks inside one keyword, a leading ! excludes a keyword, ? matches any one byte. Defaults: fields
name and comment, --or, not case-sensitive, no date criterion, sort column 0 ascending. --fields=
with an empty list selects no field. --sort: 0 name, 1 type, 2 comment, 3 link, 4 record order.
Each row is No<TAB>Name<TAB>Type<TAB>Comment<TAB>Link with tab, line feed, carriage return and
backslash inside a field written as \t \n \r \\; the last line is "Result count: N".

Exit status: 0 success, 1 a file that cannot be read, loaded or written (the reason on stderr),
2 wrong usage.
)";

// Loader messages go to stderr; the program would show them in message boxes.
class StderrMessages : public catalogue::MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

int Usage() {
  std::cerr << kUsage;
  return kUsageFailure;
}

void WriteOut(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Runs a command that reads and writes whole files; any failure of theirs is a file failure.
template <typename Command>
int WithFiles(Command command) {
  try {
    return command();
  } catch (const std::exception& failure) {
    std::cerr << "lmo: " << failure.what() << '\n';
    return kFileFailure;
  }
}

int Load(const std::string& path, catalogue::TDBClass& db, catalogue::KeptScripts& effects) {
  switch (db.LoadFromFile(path, effects)) {
    case catalogue::LoadOutcome::kLoaded:
      return kSuccess;
    case catalogue::LoadOutcome::kNoFile:
      std::cerr << "lmo: no such file " << path << '\n';
      return kFileFailure;
    case catalogue::LoadOutcome::kFailed:
      break;
  }
  return kFileFailure;
}

int Dump(const std::string& path) {
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  catalogue::KeptScripts effects;
  if (const int status = Load(path, db, effects)) return status;
  WriteOut(CatalogueToJson(db, effects.scripts).dump(2) + "\n");
  return kSuccess;
}

int Build(const std::string& in, const std::string& out) {
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  return WithFiles([&] {
    const auto document = nlohmann::ordered_json::parse(common::LoadTextFile(in));
    const catalogue::TScripts scripts = CatalogueFromJson(document, db);
    return db.SaveToFile(out, scripts) ? kSuccess : kFileFailure;
  });
}

int Search(const std::vector<std::string>& arguments) {
  const auto request = ParseSearchArguments(arguments);
  if (!request) return Usage();
  StderrMessages messages;
  catalogue::TDBClass db(messages);
  catalogue::KeptScripts effects;
  if (const int status = Load(request->dataFile, db, effects)) return status;
  std::string output;
  const std::vector<catalogue::TResultRow> rows = RunSearch(db, request->criteria, request->sort);
  for (const catalogue::TResultRow& row : rows) output += FormatResultRow(row) + "\n";
  output += "Result count: " + std::to_string(rows.size()) + "\n";
  WriteOut(output);
  return kSuccess;
}

// The plain text is what the loader parses, so a stream that does not decode is reported as it would be.
int Unpack(const std::string& in, const std::string& out) {
  return WithFiles([&] {
    std::string text;
    try {
      text = catalogue::DecompressString(common::LoadTextFile(in));
    } catch (const catalogue::LzhError&) {
      std::cerr << catalogue::kLoadFailedMessage << '\n';
      return kFileFailure;
    }
    common::ReplaceFile(text, out);
    return kSuccess;
  });
}

int Run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Usage();
  const std::string& command = arguments[0];
  const size_t operands = arguments.size() - 1;
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << kHelp;
    return kSuccess;
  }
  if ((command == "compress" || command == "decompress") && operands == 2) {
    return WithFiles([&] {
      const std::string in = common::LoadTextFile(arguments[1]);
      common::ReplaceFile(
          command == "compress" ? catalogue::CompressString(in) : catalogue::DecompressString(in),
          arguments[2]);
      return kSuccess;
    });
  }
  if (command == "unpack" && operands == 2) return Unpack(arguments[1], arguments[2]);
  if (command == "dump" && operands == 1) return Dump(arguments[1]);
  if (command == "build" && operands == 2) return Build(arguments[1], arguments[2]);
  if (command == "search") return Search({arguments.begin() + 1, arguments.end()});
  return Usage();
}

}  // namespace
}  // namespace lmo

int main(int argc, char** argv) {
  return lmo::Run({argv + 1, argv + argc});
}
