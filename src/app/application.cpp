/*
 * Builds the program's run in a fixed order. The constructor wires state, trust, the library
 * catalogue, the script host, the session and the commands, using lambdas that reach the main
 * window later. StartUp then makes the main window, runs the session's start-up, makes the other
 * windows and connects their signals. The mail window and the script editor are made on first use,
 * each parented by the main window. Closing the main window sets closed_ and quits the event loop.
 */
#include "app/application.h"

#include "app/scripting/script_host.h"
#include "app/ui/window_placement.h"
#include "app/windows/comm_setup_window.h"
#include "app/windows/dead_link_window.h"
#include "app/windows/help_window.h"
#include "app/windows/mail_window.h"
#include "app/windows/main_window/main_window.h"
#include "app/windows/request_window.h"
#include "app/windows/script_editor_window.h"
#include "app/windows/special_functions_window.h"
#include "app/windows/updaters_window.h"

#include <QCoreApplication>
#include <QUndoStack>

namespace app {
namespace {

void ShowOnTop(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

Application::Application(AppPaths paths, DialogService& dialogs, Desktop& desktop)
    : state_(std::move(paths), dialogs, desktop),
      trust_(state_),
      libraries_(state_),
      scripts_(std::make_unique<ScriptHost>(
          state_, trust_,
          [this] {
            // Evaluated when the host asks, not at construction, because form1_ does not exist yet
            // here; during session_.StartUp() form2_ and form3_ are still null.
            return ScriptObjects{form1_.get(), form2_, form3_, form1_->PButton1(), form1_->PButton2()};
          },
          [this](const MailFields& fields) { return MailWindow().SendDirect(fields); })),
      session_(
          state_, *scripts_,
          {[this] { form1_->ShowMode(); }, [this](common::DateTime day) { form1_->SetDateCriterion(day); }}),
      commands_(state_, session_) {}

// Defaulted here, where ScriptHost and the window types are complete, as unique_ptr's destructor
// needs.
Application::~Application() = default;

Ttsmtp& Application::MailWindow() {
  // May be made during the start script, before StartUp reaches the other windows. Later calls
  // return the same window.
  if (!mail_) mail_ = new Ttsmtp(state_, form1_.get());
  return *mail_;
}

// Made when first opened: its editors lay out the whole of both scripts, which a viewer never needs.
TForm8& Application::ScriptEditor() {
  if (form8_) return *form8_;
  form8_ = new TForm8(state_, libraries_, *scripts_, form1_.get());
  RememberPlacement(*form8_, state_.paths.configFile, "Scripts");
  // Edits in the editor refresh the main window's file-state display.
  QObject::connect(form8_, &TForm8::textsEdited, form1_.get(), &TForm1::ShowFileState);
  return *form8_;
}

bool Application::StartUp() {
  form1_ = std::make_unique<TForm1>(state_, commands_, *scripts_);
  RememberPlacement(*form1_, state_.paths.configFile, "Main");
  // Closing can happen from inside the start script, before the event loop runs.
  QObject::connect(form1_.get(), &TForm1::closeAccepted, form1_.get(), [this] {
    // StartUp checks this flag right after session_.StartUp(), and Closed() reports it later, so a
    // close during the start script is not lost.
    closed_ = true;
    QCoreApplication::quit();
  });
  const StartUpOutcome outcome = session_.StartUp();
  // A broken load, or a close during the start script, stops here before any other window exists.
  if (outcome.kind == StartUpOutcome::kBroken || closed_) return false;
  if (outcome.kind == StartUpOutcome::kLoaded) form1_->ShowLoaded(outcome.distinctLinks);
  form2_ = new TForm2(libraries_, form1_.get());
  // The set-up window reads the mail window's fields, so the mail window is made just before it.
  form3_ = new TForm3(state_, MailWindow(), form1_.get());
  form4_ = new TForm4(state_, *form1_, MailWindow());
  form6_ = new TForm6(commands_, state_, *form1_);
  form7_ = new TForm7(state_, commands_, form1_.get());
  // The script editor's two texts, which a save writes, start as the loaded scripts.
  state_.scriptTexts.Fill(state_.storedScripts);
  // The history starts from the loaded path, or from an empty one when nothing was loaded.
  commands_.History().Loaded(outcome.kind == StartUpOutcome::kLoaded ? state_.paths.dataFile : std::string(),
                             true);
  form1_->ShowFileState();
  form9_ = new TForm9(state_, MailWindow(), form1_.get());
  RememberPlacement(*form2_, state_.paths.configFile, "Help");
  RememberPlacement(*form6_, state_.paths.configFile, "SpecialFunctions");
  RememberPlacement(*form7_, state_.paths.configFile, "Updaters");

  QObject::connect(form1_.get(), &TForm1::specialFunctionsRequested, form6_, [this] { ShowOnTop(*form6_); });
  QObject::connect(form1_.get(), &TForm1::updatersEditorRequested, form7_, [this] { ShowOnTop(*form7_); });
  QObject::connect(form1_.get(), &TForm1::requestWindowRequested, form4_, &TForm4::Request);
  // exec runs the set-up dialog modally each time it is requested.
  QObject::connect(form1_.get(), &TForm1::commSetUpRequested, form3_, &QDialog::exec);
  // state_.current is read when the signal fires, not when it is connected.
  QObject::connect(form1_.get(), &TForm1::deadLinkReportRequested, form9_,
                   [this] { form9_->ReportRecord(state_.current); });
  QObject::connect(form1_.get(), &TForm1::helpRequested, form2_, [this] { ShowOnTop(*form2_); });
  QObject::connect(form1_.get(), &TForm1::scriptEditorRequested, form1_.get(),
                   [this] { ShowOnTop(ScriptEditor()); });
  // Every push, undo or redo moves the stack index. The updaters editor reloads only while it is
  // shown.
  QObject::connect(&commands_.History().Stack(), &QUndoStack::indexChanged, form7_, [this] {
    if (form7_->isVisible()) form7_->LoadIt();
  });
  QObject::connect(form2_, &TForm2::siteLinkClicked, form1_.get(), &TForm1::Label25Click);
  QObject::connect(form2_, &TForm2::mailLinkClicked, form1_.get(), &TForm1::Label10Click);
  return true;
}

}  // namespace app
