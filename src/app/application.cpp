#include "app/application.h"

#include "app/comm_setup_window.h"
#include "app/dead_link_window.h"
#include "app/mail_window.h"
#include "app/main_window.h"
#include "app/request_window.h"
#include "app/special_functions_window.h"
#include "app/updaters_window.h"

#include <QCoreApplication>

namespace app {
namespace {

void ShowOnTop(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

Application::Application(AppPaths paths, DialogService& dialogs, Desktop& desktop)
    : state_(std::move(paths), dialogs, desktop) {}

Application::~Application() = default;

bool Application::StartUp() {
  form1_ = std::make_unique<TForm1>(state_);
  if (!form1_->FormCreate()) return false;
  // The set-up window reads the mail window's fields, so the mail window is made just before it.
  mail_ = new Ttsmtp(state_, form1_.get());
  form3_ = new TForm3(state_, *mail_, form1_.get());
  form4_ = new TForm4(state_, *form1_, *mail_);
  form6_ = new TForm6(state_, *form1_);
  form7_ = new TForm7(state_, form1_.get());
  form9_ = new TForm9(state_, *mail_, form1_.get());
  // The script editor's two texts, which a save writes, start as the loaded scripts.
  state_.scriptTexts.Fill(state_.storedScripts);

  QObject::connect(form1_.get(), &TForm1::specialFunctionsRequested, form6_, [this] { ShowOnTop(*form6_); });
  QObject::connect(form1_.get(), &TForm1::updatersEditorRequested, form7_, [this] { ShowOnTop(*form7_); });
  QObject::connect(form1_.get(), &TForm1::requestWindowRequested, form4_, &QDialog::exec);
  QObject::connect(form1_.get(), &TForm1::commSetUpRequested, form3_, &QDialog::exec);
  QObject::connect(form1_.get(), &TForm1::deadLinkReportRequested, form9_,
                   [this] { form9_->ReportRecord(state_.current); });
  QObject::connect(form1_.get(), &TForm1::closeAccepted, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  return true;
}

}  // namespace app
