/*
 * Serves scripts' dialog and document requests. Byte strings from a script are turned into QString
 * through the codec conversion and passed to the dialog service or the desktop service, and
 * answers are turned back the same way.
 */
#include "app/scripting/program_host.h"

#include "app/ui/desktop_service.h"
#include "app/ui/dialog_service.h"
#include "gui_bridge/core/text_conversion.h"

#include <filesystem>

namespace app {

ProgramHost::ProgramHost(DialogService& dialogs, Desktop& desktop, const TextCodec& codec)
    : dialogs_(dialogs), desktop_(desktop), text_(codec) {}

void ProgramHost::ShowMessage(const std::string& text) {
  dialogs_.Show(MessageKind::Plain, text_.ToQt(text));
}

std::string ProgramHost::InputBox(const std::string& caption, const std::string& prompt,
                                  const std::string& initial) {
  const QString preset = text_.ToQt(initial);
  const QString answer = dialogs_.InputBox(text_.ToQt(caption), text_.ToQt(prompt), preset);
  // An answer left unchanged returns the script's own bytes instead of converting them back, so
  // the text is not sent through the code page twice.
  return answer == preset ? initial : text_.FromQt(answer);
}

int ProgramHost::MessageDlg(const std::string& text, int type, int buttons) {
  // Maps the script's dialog type and button codes to the service's kind and buttons, then maps
  // the answer back to a script result.
  return gui_bridge::DialogResultOf(dialogs_.Message(gui_bridge::KindOfDialogType(type), text_.ToQt(text),
                                                     gui_bridge::ButtonsOfDialog(buttons)));
}

void ProgramHost::OpenDocument(const std::string& document) {
  // A file's name is bytes for the file system; an address is text in the program's code page.
  std::error_code ignored;
  // The error_code form does not throw; a path that cannot be checked counts as not a file.
  const bool file = std::filesystem::exists(document, ignored);
  desktop_.OpenDocument(file ? gui_bridge::FileNameToQt(document) : text_.ToQt(document));
}

}  // namespace app
