#pragma once

#include "app/scripting/codec_conversion.h"
#include "engine/host.h"
#include "gui_bridge/core/host_services.h"

namespace app {

class Desktop;
class DialogService;

// What the program gives every script it runs: dialogs through the one dialog service, Qt's
// screen, clipboard and event processing, and documents opened through the desktop service.
class ProgramHost final : public gui_bridge::WithQtDesktop<engine::Host> {
 public:
  ProgramHost(DialogService& dialogs, Desktop& desktop, const TextCodec& codec);

  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& initial) override;
  int MessageDlg(const std::string& text, int type, int buttons) override;
  // Opening what the script names is the job: a file that exists, else an address of any kind.
  void OpenDocument(const std::string& document) override;

  const gui_bridge::TextConversion& Conversion() const override { return text_; }

 private:
  DialogService& dialogs_;
  Desktop& desktop_;
  CodecConversion text_;
};

}  // namespace app
