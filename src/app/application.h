#pragma once

#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/scripting/library_catalogue.h"
#include "app/scripting/script_trust.h"
#include "app/session.h"

#include <memory>

namespace app {

class ScriptHost;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class Ttsmtp;

// The program's run: its state, its session, script hosting and commands, and its windows, made
// in start-up order.
class Application {
 public:
  Application(AppPaths paths, DialogService& dialogs, Desktop& desktop);
  ~Application();

  // Makes the windows and loads the data file. False when the program has to end at once: the
  // data file broke start-up, or the main window was closed while the start script ran.
  bool StartUp();
  // Whether the main window has closed, which ends the program.
  bool Closed() const { return closed_; }

  AppState& State() { return state_; }
  ScriptHost& Scripts() { return *scripts_; }
  TForm1& MainWindow() { return *form1_; }
  TForm2& HelpWindow() { return *form2_; }
  TForm3& CommSetUp() { return *form3_; }
  // Made early when a start script sends mail while the program starts.
  Ttsmtp& MailWindow();
  TForm4& RequestWindow() { return *form4_; }
  TForm6& SpecialFunctions() { return *form6_; }
  TForm7& UpdatersEditor() { return *form7_; }
  TForm8& ScriptEditor();
  TForm9& DeadLinkReport() { return *form9_; }

 private:
  AppState state_;
  ScriptTrust trust_;
  // What scripts find declared, for the script editor and the help.
  LibraryCatalogue libraries_;
  std::unique_ptr<TForm1> form1_;
  // Goes before the windows, so that no script outlives what it may reach.
  std::unique_ptr<ScriptHost> scripts_;
  Session session_;
  CatalogueCommands commands_;
  bool closed_ = false;
  // Owned by the main window.
  TForm2* form2_ = nullptr;
  TForm3* form3_ = nullptr;
  Ttsmtp* mail_ = nullptr;
  TForm4* form4_ = nullptr;
  TForm6* form6_ = nullptr;
  TForm7* form7_ = nullptr;
  TForm8* form8_ = nullptr;
  TForm9* form9_ = nullptr;
};

}  // namespace app
