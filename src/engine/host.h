#pragma once

#include <string>

namespace kivo {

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

}  // namespace kivo
