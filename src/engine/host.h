#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What a script may ask of the program around it. The engine and the libraries reach dialogs,
// the screen and pending window messages only through this, so that they run without a window.
class Host {
 public:
  // Dialog types of MessageDlg.
  enum DialogType { kInformation = 0, kConfirmation = 1, kWarning = 2, kError = 3 };
  // Button sets of MessageDlg: 0 OK, 1 Yes and No, anything else none.
  enum Buttons { kOk = 0, kYesNo = 1 };
  // MessageDlg results.
  static constexpr int kResultYes = 0;
  static constexpr int kResultNo = 1;
  static constexpr int kResultOk = 2;
  static constexpr int kResultOther = 100;

  virtual ~Host() = default;

  virtual void ShowMessage(const std::string& text) = 0;
  // The edited text when confirmed, `initial` unchanged when cancelled.
  virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& initial) = 0;
  virtual int MessageDlg(const std::string& text, int type, int buttons) = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // Handles pending window messages; event handlers may run inside.
  virtual void ProcessMessages() = 0;

  // What only the running program knows of its desktop; a host without one answers as below.
  // The program's own active window as the desktop's window id; 0 when none of its windows is.
  virtual std::uint32_t ActiveWindow() { return 0; }
  // The clipboard's plain text; empty when it holds none.
  virtual std::string ClipboardText() { return {}; }
  virtual void SetClipboardText(const std::string&) {}
  // Opens a document or an address with the desktop's default application, without waiting.
  virtual void OpenDocument(const std::string&) {}
};

// A host with no person in front of it: dialogs answer as if closed at once.
class SilentHost : public Host {
 public:
  void ShowMessage(const std::string&) override {}
  std::string InputBox(const std::string&, const std::string&, const std::string& initial) override {
    return initial;
  }
  int MessageDlg(const std::string&, int, int) override { return kResultOther; }
  int ScreenWidth() override { return 0; }
  int ScreenHeight() override { return 0; }
  void ProcessMessages() override {}
};

}  // namespace engine
