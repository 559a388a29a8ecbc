#pragma once

#include "app/app_state.h"

#include <memory>

namespace app {

class TForm1;
class TForm6;
class TForm7;

// The program's run: its state and its windows, made in start-up order. The windows that later
// parts of the program bring (help, mail, request, set-up, script editor, dead-link report) are
// not made yet.
class Application {
 public:
  Application(AppPaths paths, DialogService& dialogs, Desktop& desktop);
  ~Application();

  // Makes the windows and loads the data file. False when the program has to end at once.
  bool StartUp();

  AppState& State() { return state_; }
  TForm1& MainWindow() { return *form1_; }
  TForm6& SpecialFunctions() { return *form6_; }
  TForm7& UpdatersEditor() { return *form7_; }

 private:
  AppState state_;
  std::unique_ptr<TForm1> form1_;
  TForm6* form6_ = nullptr;  // owned by the main window
  TForm7* form7_ = nullptr;
};

}  // namespace app
