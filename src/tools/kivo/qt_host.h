#pragma once

#include <QApplication>

#include <memory>

#include "gui_bridge/core/host_services.h"
#include "tools/kivo/console_host.h"

namespace kivo {

// The terminal host with a display: it owns kivo's one QApplication, serves window messages
// while a script runs, and reports the primary screen's size. Dialogs stay on the terminal
// unless `windowDialogs` asks for message boxes.
class QtHost : public gui_bridge::WithQtDesktop<ConsoleHost> {
 public:
  QtHost(std::FILE* in, std::FILE* out, std::FILE* err, bool windowDialogs);
  ~QtHost() override;

  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& initial) override;
  int MessageDlg(const std::string& text, int type, int buttons) override;
  // UTF-8.
  const gui_bridge::TextConversion& Conversion() const override;

 private:
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> application_;
  bool windowDialogs_;
};

}  // namespace kivo
