#pragma once

#include "app/app_state.h"

#include <memory>

namespace app {

class TForm1;
class TForm3;
class TForm4;
class TForm6;
class TForm7;
class TForm9;
class Ttsmtp;

// The program's run: its state and its windows, made in start-up order. The windows that later
// parts of the program bring (help, script editor) are not made yet.
class Application {
 public:
  Application(AppPaths paths, DialogService& dialogs, Desktop& desktop);
  ~Application();

  // Makes the windows and loads the data file. False when the program has to end at once.
  bool StartUp();

  AppState& State() { return state_; }
  TForm1& MainWindow() { return *form1_; }
  TForm3& CommSetUp() { return *form3_; }
  Ttsmtp& MailWindow() { return *mail_; }
  TForm4& RequestWindow() { return *form4_; }
  TForm6& SpecialFunctions() { return *form6_; }
  TForm7& UpdatersEditor() { return *form7_; }
  TForm9& DeadLinkReport() { return *form9_; }

 private:
  AppState state_;
  std::unique_ptr<TForm1> form1_;
  // Owned by the main window.
  TForm3* form3_ = nullptr;
  Ttsmtp* mail_ = nullptr;
  TForm4* form4_ = nullptr;
  TForm6* form6_ = nullptr;
  TForm7* form7_ = nullptr;
  TForm9* form9_ = nullptr;
};

}  // namespace app
