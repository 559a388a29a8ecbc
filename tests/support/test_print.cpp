/*
 * Registers the test_print library with the engine: its call handler appends print's text and a
 * newline to `output`, which is captured by reference, and its declaration step declares print
 * with one string parameter.
 */
#include "support/test_print.h"

#include "engine/function_holder.h"

namespace support {

void RegisterTestPrint(engine::TStaticCaller& caller, std::string& output) {
  caller.RegisterLibraryObject(
      "test_print",
      [&output](engine::RunContext&, engine::TVarHandler& arguments, const std::string& name,
                engine::TResultHandler&) {
        if (name == "print") output += engine::ParamString(arguments, 1) + "\n";
      },
      [](engine::TFunctionHolder& functions, engine::TVarHandler&) {
        engine::DeclareStaticFunction(functions, "print", "test_print").Params = "string text";
      });
}

}  // namespace support
