#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/source_place.h"

// The one-time rewriting of a program text before it runs. Every step keeps, for each character
// it leaves, where the author wrote it.
namespace engine {

class RunContext;
class TFunctionHolder;

// A text with its string literals replaced by names, and each name with its literal's value.
struct NamedLiterals {
  std::string text;
  std::vector<std::pair<std::string, std::string>> literals;
};
NamedLiterals NameLiterals(std::string_view source, std::string_view prefix, int& counter);

// Names the program's string literals ("stringconstant1", ...) as global string variables and puts
// the names in their place.
MappedText ReplaceLiterals(const MappedText& source, std::string_view prefix, int& counter, RunContext& run);
// Drops line comments (up to and with the next CR) and block comments.
MappedText RemoveComments(const MappedText& source);
// Drops TAB, CR and LF, folds A-Z to a-z, single blanks, no blanks around separators.
MappedText NormaliseBlanks(const MappedText& source);
// Splices in the files that "#include name;" directives name; `nested` marks an included file.
MappedText SpliceIncludes(const MappedText& source, RunContext& run, int& includeCounter, bool nested);
// The files a program's "#include" directives would splice in, found as preparation finds them but
// without running anything: for hashing what a program will run before it may run.
struct IncludedFile {
  std::string name;
  std::optional<std::string> content;  // nullopt: not there to read
};
struct IncludedFiles {
  std::vector<IncludedFile> files;
  // Some name is not one quoted text (a variable or a call): only running could tell the file.
  bool computedName = false;
};
// `source` as the host hands it to the engine (lines ended by CR LF).
IncludedFiles FindIncludes(std::string_view source);

// ";{" before a function body and ';' after a closing brace inside a body.
MappedText SeparateBraces(const MappedText& source);
// Cuts the text into function definitions and top-level statements.
void SplitDefinitions(const MappedText& source, TFunctionHolder& functions);

// All steps in order, on the main text called `name`.
std::string PrepareText(std::string_view source, std::string_view name, RunContext& run);

}  // namespace engine
