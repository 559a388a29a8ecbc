/*
 * Provides the table-driven routines every library shares. These cover declaring each row as a
 * static function and calling the row whose name matches. Two helpers handle var parameters and
 * string-array results.
 */
#include "libs/library_table.h"

#include "engine/array_text.h"

namespace libs {

void DeclareFunctions(TFunctionHolder& table, const char* library,
                      std::span<const LibraryFunction> functions) {
  for (const LibraryFunction& function : functions) {
    TFunction& entry = DeclareStaticFunction(table, function.name, library);
    entry.Params = function.params;
    entry.Doc = function.doc;
  }
}

void CallFunction(std::span<const LibraryFunction> functions, const std::string& name, LibraryCall& call) {
  for (const LibraryFunction& function : functions) {
    if (name == function.name) {
      // This is a linear search, so when names are duplicated the earlier row runs.
      function.run(call);
      return;
    }
  }
}

void AddToVariable(LibraryCall& call, int position, std::int64_t amount) {
  const CellRef variable = call.Ref(position);
  // The sum is taken in 64 bits and then wrapped, so 2147483647 plus 1 stores -2147483648.
  variable.WriteInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(variable.ReadInt() + amount)));
}

std::string StringArrayText(const std::vector<std::string>& elements) {
  // Built directly: ArrayCreate cannot make an array of no elements, and listings may be empty.
  std::string text = std::string("1") + kArraySeparator + std::to_string(elements.size()) + kArraySeparator;
  for (const std::string& element : elements) text += element + kArraySeparator;
  return text;
}

}  // namespace libs
