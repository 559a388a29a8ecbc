/*
 * Reads a script file whole, ends every line with CR LF, and turns a file failure into errno and
 * an empty result.
 */
#include "tools/kivo/script_text.h"

#include <cerrno>

#include "common/lines.h"
#include "common/text_file.h"

namespace kivo {

std::optional<std::string> ReadScriptText(const std::string& path) {
  try {
    return common::LinesEndedByCrLf(common::ReadWholeFile(path));
  } catch (const common::FileError& failure) {
    errno = failure.code();
    return std::nullopt;
  }
}

}  // namespace kivo
