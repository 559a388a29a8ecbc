/*
 * Turns a program's source into the text the engine runs, keeping beside every character the file
 * and point it came from. PrepareText makes the main file number 0 and replaces each string
 * literal with a generated global string variable. It then drops comments, lowercases and squeezes
 * blanks, and splices in each included file prepared the same way. Finally it marks braces with
 * semicolons and lets SplitDefinitions file functions and outer statements with the function
 * holder. FindIncludes repeats the literal, comment, blank and directive steps on bare text to
 * list included files without declaring anything.
 */
#include "engine/preparation.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "common/lines.h"
#include "common/text_file.h"
#include "common/text_ops.h"
#include "engine/expression_parser.h"
#include "engine/function_holder.h"
#include "engine/messages.h"
#include "engine/run_context.h"
#include "engine/text_split.h"

namespace engine {
namespace {

constexpr std::string_view kInclude = "#include ";

// Rebuilds a literal as it was written, doubling inner quotes, so its text can be found: a"b
// becomes "a""b".
std::string Quoted(std::string_view value) {
  std::string quoted(1, '"');
  quoted += ReplaceAll(value, "\"", "\"\"");
  quoted += '"';
  return quoted;
}

// While it lives, reports name `part`, a view into `text`.
class PreparingAt {
 public:
  PreparingAt(const MappedText& text, std::string_view part, const SourceFiles& files)
      : source_({text.text, text.points.data(), &files}), statement_(part) {}

 private:
  SourceScope source_;
  StatementScope statement_;
};

// `count` characters at `at` replaced by `with`, which spans their places: its first character
// stands where they begin and its last where they end.
void Replace(MappedText& text, size_t at, size_t count, std::string_view with) {
  // Every character of `with` but the last takes the point of the first replaced one; for a
  // 4-character literal at 10 replaced by "s1", "s" maps to 10 and "1" to 13.
  MappedText out = text.Slice(0, at);
  for (size_t i = 0; i < with.size(); ++i)
    out.Append(with[i], text.points[i + 1 == with.size() ? at + count - 1 : at]);
  out.Append(text, at + count, text.text.size() - at - count);
  text = std::move(out);
}

// Blanks are single here: drops the one before and the one after every `c`.
MappedText DropBlanksAround(const MappedText& text, char c) {
  const std::string& in = text.text;
  MappedText out;
  out.text.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const bool blank = in[i] == ' ';
    // Runs of blanks were already squeezed to one, so checking the single neighbours is enough:
    // with '=', "a = b" becomes "a=b".
    if (blank && ((i + 1 < in.size() && in[i + 1] == c) || (i > 0 && in[i - 1] == c))) continue;
    out.Append(in[i], text.points[i]);
  }
  return out;
}

struct IncludeDirective {
  size_t at;               // where "#include " starts
  size_t end;              // after its ';', or the end of the text
  std::string expression;  // the name, as the program wrote it
};

// The first directive at or after `from`.
std::optional<IncludeDirective> NextInclude(const std::string& text, size_t from) {
  const size_t at = text.find(kInclude, from);
  if (at == std::string::npos || at + kInclude.size() >= text.size()) return std::nullopt;
  const size_t semicolon = text.find(';', at);
  const size_t stop = semicolon == std::string::npos ? text.size() : semicolon;
  const std::string directive = text.substr(at, stop - at);
  // The expression is everything after the blank that ends "#include", up to the ';'.
  return IncludeDirective{at, semicolon == std::string::npos ? text.size() : semicolon + 1,
                          directive.substr(directive.find(' ') + 1)};
}

// An included file: literals, comments, its own includes when it is the first level, case and blanks.
MappedText PrepareIncluded(const MappedText& text, RunContext& run, int& includeCounter, bool nested) {
  // Included literals use the prefix strconst and the shared counter, so their names differ from
  // the main file's and from each other include's.
  MappedText prepared = ReplaceLiterals(text, "strconst", includeCounter, run);
  prepared = RemoveComments(prepared);
  // Only a first-level file splices its own directives, and it passes nested so the files they
  // name splice none: two levels in all.
  if (!nested) prepared = SpliceIncludes(prepared, run, includeCounter, true);
  return NormaliseBlanks(prepared);
}

// The text of an included file; nothing for a file that is not there to read: missing, a folder,
// a device or a FIFO. Other read failures reach the host.
std::optional<std::string> IncludedText(const std::string& fileName) {
  // An empty name counts as no file, so the caller reports 31.
  if (fileName.empty()) return std::nullopt;
  try {
    return common::LoadTextFile(fileName);
  } catch (const common::FileError& failure) {
    // These codes mean nothing readable is there; any other failure is rethrown to the host.
    switch (failure.code()) {
      case ENOENT:
      case ENOTDIR:
      case EISDIR:
      case EINVAL:
        return std::nullopt;
      default:
        throw;
    }
  }
}

// The directive's file, prepared, or nothing after reporting why not.
std::optional<MappedText> PrepareIncludedFile(const MappedText& directive, RunContext& run,
                                              int& includeCounter, bool nested) {
  const PreparingAt place(directive, directive.text, run.Functions().Files());
  const std::string expression = directive.text.substr(directive.text.find(' ') + 1);
  if (common::TrimControl(expression).empty()) {
    ReportError(30);
    return std::nullopt;
  }
  // Evaluated as an expression: a literal name was already replaced by a declared string variable,
  // and evaluating it reads the value back.
  const std::string name = TExpressionParser(run).EvaluateText(expression);
  const std::optional<std::string> content = IncludedText(name);
  if (!content) {
    ReportError(31);
    return std::nullopt;
  }
  SourceFiles& files = run.Functions().Files();
  // Files written on this system end their lines with LF alone; the program's texts use CR LF,
  // and a line comment ends at a CR.
  files.push_back({name, common::LinesEndedByCrLf(*content), {}});
  const auto number = static_cast<std::uint32_t>(files.size() - 1);
  return PrepareIncluded(MappedText::FromFile(files.back().text, number), run, includeCounter, nested);
}

// The files that `text`'s directives name, in the order preparation splices them, with the first
// level's own directives after each.
void ListIncludes(const std::string& text, const std::vector<std::pair<std::string, std::string>>& literals,
                  bool nested, IncludedFiles& found) {
  // Follows the same directives as SpliceIncludes without evaluating them: only an expression that
  // is a literal placeholder names a file, and any other sets computedName. A missing file is
  // still listed, with no content, and the depth stops at two levels as in splicing.
  size_t from = 0;
  while (const std::optional<IncludeDirective> directive = NextInclude(text, from)) {
    from = directive->end;
    const auto literal = std::find_if(literals.begin(), literals.end(), [&](const auto& named) {
      return named.first == directive->expression;
    });
    if (literal == literals.end()) {
      found.computedName = true;
      continue;
    }
    const std::optional<std::string> content = IncludedText(literal->second);
    found.files.push_back({literal->second, content});
    if (!content || nested) continue;
    int counter = 0;
    // The included file's literals are named with a fresh counter and its comments removed before
    // its own directives are sought; only the text is used, so file number 0 does not matter.
    const NamedLiterals inner = NameLiterals(common::LinesEndedByCrLf(*content), "strconst", counter);
    ListIncludes(RemoveComments(MappedText::FromFile(inner.text, 0)).text, inner.literals, true, found);
  }
}

// A string literal: where it stands, its quotes included, and its value ("" inside stands for ").
struct Literal {
  size_t begin;
  size_t end;
  std::string value;
};

// Scans for quoted literals left to right; a doubled quote inside is one quote, so "x""y" gives
// x"y, and an unclosed literal ends the scan.
std::vector<Literal> FindLiterals(std::string_view text) {
  std::vector<Literal> found;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      ++i;
      continue;
    }
    std::string value;
    size_t j = i + 1;
    bool closed = false;
    while (j < text.size()) {
      if (text[j] != '"') {
        value += text[j++];
      } else if (j + 1 < text.size() && text[j + 1] == '"') {
        value += '"';
        j += 2;
      } else {
        // A quote that ends the whole text closes nothing.
        closed = j + 1 < text.size();
        break;
      }
    }
    if (!closed) break;
    found.push_back({i, j + 1, std::move(value)});
    i = j + 1;
  }
  return found;
}

}  // namespace

// Names each literal with prefix plus counter and replaces, in order, the first remaining
// occurrence of its quoted form; two literals "a" "a" named p1 and p2 become p1 p2, as the first
// replacement removes the first occurrence.
NamedLiterals NameLiterals(std::string_view source, std::string_view prefix, int& counter) {
  NamedLiterals named{std::string(source), {}};
  for (Literal& literal : FindLiterals(source))
    named.literals.emplace_back(std::string(prefix) + std::to_string(++counter), std::move(literal.value));
  std::string& text = named.text;
  for (const auto& [name, value] : named.literals) {
    const std::string quoted = Quoted(value);
    const size_t at = text.find(quoted);
    if (at != std::string::npos) text.replace(at, quoted.size(), name);
  }
  return named;
}

MappedText ReplaceLiterals(const MappedText& source, std::string_view prefix, int& counter, RunContext& run) {
  // A program that writes the reserved prefix gets error 3; preparation still goes on.
  const std::string reserved = prefix == "strconst" ? "strconst" : "stringconstant";
  if (const size_t at = source.text.find(reserved); at != std::string::npos) {
    const PreparingAt place(source, std::string_view(source.text).substr(at, reserved.size()),
                            run.Functions().Files());
    ReportError(3);
  }
  const std::string& text = source.text;
  std::vector<std::pair<std::string, std::string>> literals;  // name, value
  for (Literal& literal : FindLiterals(text)) {
    const std::string name = std::string(prefix) + std::to_string(++counter);
    // Each literal becomes a global string variable holding its value, declared while its place is
    // named so a failing declaration points at it.
    TVarHandler& global = run.GlobalScope();
    const PreparingAt place(source, std::string_view(text).substr(literal.begin, literal.end - literal.begin),
                            run.Functions().Files());
    global.Declare(name, kString);
    global.SetString(name, literal.value);
    literals.emplace_back(name, std::move(literal.value));
  }
  MappedText out = source;
  for (const auto& [name, value] : literals) {
    const std::string quoted = Quoted(value);
    const size_t at = out.text.find(quoted);
    if (at != std::string::npos) Replace(out, at, quoted.size(), name);
  }
  return out;
}

MappedText RemoveComments(const MappedText& source) {
  const std::string_view text = source.text;
  MappedText out;
  out.text.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, 2) == "//") {
      const size_t cr = text.find('\r', i + 2);
      i = cr == std::string_view::npos ? text.size() : cr + 1;
    } else if (text.substr(i, 2) == "/*") {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else {
      out.Append(text[i], source.points[i]);
      ++i;
    }
  }
  return out;
}

// Tabs, CR and LF are dropped rather than turned into blanks, runs of blanks shrink to one and
// letters are lowercased: "If (A = 1)" with CR LF becomes "if(a=1)" once the blanks around '(' and
// '=' go.
MappedText NormaliseBlanks(const MappedText& source) {
  MappedText out;
  out.text.reserve(source.text.size());
  for (size_t i = 0; i < source.text.size(); ++i) {
    const char c = source.text[i];
    if (c == '\t' || c == '\r' || c == '\n') continue;
    if (c == ' ' && !out.text.empty() && out.text.back() == ' ') continue;
    out.Append(common::LowerAscii(c), source.points[i]);
  }
  for (char c : std::string_view(";+)({}[]-=/<>,.*:")) out = DropBlanksAround(out, c);
  return out;
}

MappedText SpliceIncludes(const MappedText& source, RunContext& run, int& includeCounter, bool nested) {
  MappedText text = source;
  size_t from = 0;
  while (true) {
    // After a splice the search resumes past the inserted text, so its directives, already handled
    // inside PrepareIncluded, are not spliced again.
    const size_t at = text.text.find(kInclude, from);
    if (at == std::string::npos || at + kInclude.size() >= text.text.size()) break;
    const size_t semicolon = text.text.find(';', at);
    const size_t end = semicolon == std::string::npos ? text.text.size() : semicolon + 1;
    const MappedText directive =
        text.Slice(at, (semicolon == std::string::npos ? text.text.size() : semicolon) - at);
    MappedText rest = text.Slice(0, at);
    const std::optional<MappedText> included = PrepareIncludedFile(directive, run, includeCounter, nested);
    // A file that could not be prepared leaves nothing in the directive's place.
    if (included) rest.Append(*included, 0, included->text.size());
    from = rest.text.size();
    rest.Append(text, end, text.text.size() - end);
    text = std::move(rest);
  }
  return text;
}

IncludedFiles FindIncludes(std::string_view source) {
  IncludedFiles found;
  int counter = 0;
  const NamedLiterals main = NameLiterals(source, "stringconstant", counter);
  ListIncludes(NormaliseBlanks(RemoveComments(MappedText::FromFile(main.text, 0))).text, main.literals, false,
               found);
  return found;
}

// Puts a ';' before each top-level '{' unless one is there, and after each inner '}' unless a ';',
// "else" or "while" follows: "void f(){if(a){b;}c;}" becomes "void f();{if(a){b;};c;}". Cutting at
// semicolons then parts a header from its body and a block from the next statement.
MappedText SeparateBraces(const MappedText& source) {
  const std::string& text = source.text;
  MappedText out;
  out.text.reserve(text.size() + text.size() / 8);
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const SourcePoint point = source.points[i];
    if (c == '{') {
      if (depth == 0 && (out.text.empty() || out.text.back() != ';')) out.Append(';', point);
      ++depth;
      out.Append(c, point);
      continue;
    }
    out.Append(c, point);
    if (c != '}') continue;
    --depth;
    // A top-level '}' gets none: what follows stays in the body's piece, where SplitDefinitions
    // looks past the last '}'.
    if (depth <= 0 || i + 1 >= text.size() || text[i + 1] == ';') continue;
    const std::string next = common::LowerCase(text.substr(i + 1, 5));
    // "else" is checked on four characters, so any word starting with it joins; "while" must match
    // all five.
    const bool joins = next.compare(0, 4, "else") == 0 || next == "while";
    if (!joins) out.Append(';', point);
  }
  return out;
}

// Cuts the text at semicolons outside nesting and pairs each header piece with the piece after it,
// which holds the body. A piece is a header when the part after its last '}' has a '('; otherwise
// that part is an outer statement. The last piece is never read as a header.
void SplitDefinitions(const MappedText& source, TFunctionHolder& functions) {
  const std::string_view text = source.text;
  std::vector<std::string_view> pieces;
  size_t at = 0;
  for (const std::string& piece : SplitOutside(text, ';', Nesting::kAll)) {
    pieces.push_back(text.substr(at, piece.size()));
    at += piece.size() + 1;
  }
  TFunction& outer = functions.OuterDeclarations();
  MappedText outerBody;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    const size_t brace = piece.rfind('}');
    const std::string_view part = brace == std::string_view::npos ? piece : piece.substr(brace + 1);
    if (part.find('(') == std::string_view::npos) {
      const std::string_view statement = common::TrimControlView(part);
      outerBody.Append(source, source.At(statement), statement.size());
      outerBody.Append(';', source.points[source.At(piece) + piece.size()]);
      continue;
    }
    const PreparingAt place(source, common::TrimControlView(part), functions.Files());
    const std::string_view next = pieces[i + 1];
    const size_t lastBrace = next.rfind('}');
    const std::string_view body = common::TrimControlView(
        lastBrace == std::string_view::npos ? std::string_view() : next.substr(0, lastBrace + 1));
    if (body.empty() || body.front() != '{') ReportError(1);
    const size_t open = part.find('(');
    const std::string name = common::TrimControl(part.substr(0, open));
    // Between '(' and the header's last character: "int f(a)" gives "a".
    const std::string_view parameters = part.substr(open + 1, part.size() - open - 2);
    const std::string_view inside = BetweenFirstAndLast(body, '{');
    TFunction& function = functions.AddFunction(common::LowerCase(name), name == "main", parameters, inside);
    const MappedText mapped = inside.empty() ? MappedText() : source.Slice(source.At(inside), inside.size());
    function.SetSource(mapped.points, functions.Files());
    function.header = source.points[source.At(common::TrimControlView(part))];
  }
  // Outer statements add up over calls; their points are set only when the body was empty before.
  const bool fresh = outer.body.empty();
  outer.body += outerBody.text;
  if (fresh) outer.SetSource(std::move(outerBody.points), functions.Files());
  outer.BuildStatementList();
}

// The file list restarts with this source as file 0, and both counters start at 0. Literals go
// first so comment marks and blanks in strings survive. Comments go before blanks, as a line
// comment ends at a CR that NormaliseBlanks drops. Directives are spliced after blanks are
// squeezed so "#include " is found with one blank, and braces are separated after splicing so
// included code is cut too.
std::string PrepareText(std::string_view source, std::string_view name, RunContext& run) {
  SourceFiles& files = run.Functions().Files();
  files.assign(1, {std::string(name), std::string(source), {}});
  int literalCounter = 0;
  int includeCounter = 0;
  MappedText text = ReplaceLiterals(MappedText::FromFile(source, 0), "stringconstant", literalCounter, run);
  text = RemoveComments(text);
  text = NormaliseBlanks(text);
  text = SpliceIncludes(text, run, includeCounter, false);
  text = SeparateBraces(text);
  SplitDefinitions(text, run.Functions());
  return std::move(text.text);
}

}  // namespace engine
