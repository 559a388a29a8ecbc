#pragma once

#include <string>

namespace catalogue {

// Where the catalogue reports failures: the program shows a message box, `lmo` writes to stderr.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  // A failure message with what caused it (an OS error and the path, the field, the unpacker's
  // reason). The program shows the message alone.
  virtual void ShowFailure(const std::string& text, const std::string& reason) {
    (void)reason;
    ShowMessage(text);
  }
};

// The texts the catalogue reports, exactly as the user sees them.
inline constexpr char kAddFailedMessage[] = "Error during add item to a dataobject, sorry.";
inline constexpr char kLoadFailedMessage[] = "Error during loading a datafile, sorry.";
inline constexpr char kUpdatersCorruptedMessage[] = "Sorry, but DB datafile is corrupted.";
inline constexpr char kSaveFailedMessage[] = "Error during saving a datafile, sorry.";

}  // namespace catalogue
