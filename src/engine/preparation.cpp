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

std::string Quoted(std::string_view value) {
  std::string quoted(1, '"');
  quoted += ReplaceAll(value, "\"", "\"\"");
  quoted += '"';
  return quoted;
}

// Blanks are single here: drops the one before and the one after every `c`.
std::string DropBlanksAround(std::string_view text, char c) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool blank = text[i] == ' ';
    if (blank && ((i + 1 < text.size() && text[i + 1] == c) || (i > 0 && text[i - 1] == c))) continue;
    out += text[i];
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
  return IncludeDirective{at, semicolon == std::string::npos ? text.size() : semicolon + 1,
                          directive.substr(directive.find(' ') + 1)};
}

// An included file: literals, comments, its own includes when it is the first level, case and blanks.
std::string PrepareIncluded(std::string_view text, RunContext& run, int& includeCounter, bool nested) {
  std::string prepared = ReplaceLiterals(text, "strconst", includeCounter, run);
  prepared = RemoveComments(prepared);
  if (!nested) prepared = SpliceIncludes(prepared, run, includeCounter, true);
  return NormaliseBlanks(prepared);
}

// The text of an included file; nothing for a file that is not there to read: missing, a folder,
// a device or a FIFO. Other read failures reach the host.
std::optional<std::string> IncludedText(const std::string& fileName) {
  if (fileName.empty()) return std::nullopt;
  try {
    return common::LoadTextFile(fileName);
  } catch (const common::FileError& failure) {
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

// The files that `text`'s directives name, in the order preparation splices them, with the first
// level's own directives after each.
void ListIncludes(const std::string& text, const std::vector<std::pair<std::string, std::string>>& literals,
                  bool nested, IncludedFiles& found) {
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
    const NamedLiterals inner = NameLiterals(common::LinesEndedByCrLf(*content), "strconst", counter);
    ListIncludes(RemoveComments(inner.text), inner.literals, true, found);
  }
}

}  // namespace

NamedLiterals NameLiterals(std::string_view source, std::string_view prefix, int& counter) {
  NamedLiterals named{std::string(source), {}};
  std::string& text = named.text;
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
    named.literals.emplace_back(std::string(prefix) + std::to_string(++counter), std::move(value));
    i = j + 1;
  }
  for (const auto& [name, value] : named.literals) {
    const std::string quoted = Quoted(value);
    const size_t at = text.find(quoted);
    if (at != std::string::npos) text.replace(at, quoted.size(), name);
  }
  return named;
}

std::string ReplaceLiterals(std::string_view source, std::string_view prefix, int& counter, RunContext& run) {
  const std::string reserved = prefix == "strconst" ? "strconst" : "stringconstant";
  if (source.find(reserved) != std::string_view::npos) ReportError(3);
  NamedLiterals named = NameLiterals(source, prefix, counter);
  TVarHandler& global = run.GlobalScope();
  for (const auto& [name, value] : named.literals) {
    global.Declare(name, kString);
    global.SetString(name, value);
  }
  return std::move(named.text);
}

std::string RemoveComments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, 2) == "//") {
      const size_t cr = text.find('\r', i + 2);
      i = cr == std::string_view::npos ? text.size() : cr + 1;
    } else if (text.substr(i, 2) == "/*") {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string NormaliseBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\t' || c == '\r' || c == '\n') continue;
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += common::LowerAscii(c);
  }
  for (char c : std::string_view(";+)({}[]-=/<>,.*:")) out = DropBlanksAround(out, c);
  return out;
}

std::string SpliceIncludes(std::string_view source, RunContext& run, int& includeCounter, bool nested) {
  std::string text(source);
  size_t from = 0;
  while (const std::optional<IncludeDirective> directive = NextInclude(text, from)) {
    text.erase(directive->at, directive->end - directive->at);
    from = directive->at;
    if (common::TrimControl(directive->expression).empty()) {
      ReportError(30);
      continue;
    }
    const std::optional<std::string> content =
        IncludedText(TExpressionParser(run).EvaluateText(directive->expression));
    if (!content) {
      ReportError(31);
      continue;
    }
    // Files written on this system end their lines with LF alone; the program's texts use CR LF,
    // and a line comment ends at a CR.
    const std::string included =
        PrepareIncluded(common::LinesEndedByCrLf(*content), run, includeCounter, nested);
    text.insert(directive->at, included);
    from = directive->at + included.size();
  }
  return text;
}

IncludedFiles FindIncludes(std::string_view source) {
  IncludedFiles found;
  int counter = 0;
  const NamedLiterals main = NameLiterals(source, "stringconstant", counter);
  ListIncludes(NormaliseBlanks(RemoveComments(main.text)), main.literals, false, found);
  return found;
}

std::string SeparateBraces(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      if (depth == 0 && (out.empty() || out.back() != ';')) out += ';';
      ++depth;
      out += c;
      continue;
    }
    out += c;
    if (c != '}') continue;
    --depth;
    if (depth <= 0 || i + 1 >= text.size() || text[i + 1] == ';') continue;
    const std::string next = common::LowerCase(text.substr(i + 1, 5));
    const bool joins = next.compare(0, 4, "else") == 0 || next == "while";
    if (!joins) out += ';';
  }
  return out;
}

void SplitDefinitions(std::string_view text, TFunctionHolder& functions) {
  const std::vector<std::string> pieces = SplitOutside(text, ';', Nesting::kAll);
  TFunction& outer = functions.OuterDeclarations();
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    const size_t brace = piece.rfind('}');
    const std::string_view part = brace == std::string_view::npos ? piece : piece.substr(brace + 1);
    if (part.find('(') == std::string_view::npos) {
      outer.body.append(common::TrimControl(part)).append(";");
      continue;
    }
    const std::string_view next = pieces[i + 1];
    const size_t lastBrace = next.rfind('}');
    const std::string body = common::TrimControl(
        lastBrace == std::string_view::npos ? std::string_view() : next.substr(0, lastBrace + 1));
    if (body.empty() || body.front() != '{') ReportError(1);
    const size_t open = part.find('(');
    const std::string name = common::TrimControl(part.substr(0, open));
    const std::string_view parameters = part.substr(open + 1, part.size() - open - 2);
    functions.AddFunction(common::LowerCase(name), name == "main", parameters,
                          BetweenFirstAndLast(body, '{'));
  }
  outer.BuildStatementList();
}

std::string PrepareText(std::string_view source, RunContext& run) {
  int literalCounter = 0;
  int includeCounter = 0;
  std::string text = ReplaceLiterals(source, "stringconstant", literalCounter, run);
  text = RemoveComments(text);
  text = NormaliseBlanks(text);
  text = SpliceIncludes(text, run, includeCounter, false);
  text = SeparateBraces(text);
  SplitDefinitions(text, run.Functions());
  return text;
}

}  // namespace engine
