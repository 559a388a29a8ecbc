#include "app/windows/link_check_window.h"

#include "app/app_state.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "app/windows/last_link_check.h"
#include "app/windows/main_window.h"

#include "common/text_file.h"
#include "linkcheck/result_cache.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace app {
namespace {

// A turn of the event loop waits no longer than this for the network.
constexpr std::chrono::milliseconds kStepWait{5};

// The results kept for the data file that the program started with; none when it cannot be read.
std::unique_ptr<linkcheck::ResultCache> CacheFor(const std::string& dataFile) {
  std::string file = LinkCheckFile(dataFile);
  return file.empty() ? nullptr : std::make_unique<linkcheck::ResultCache>(std::move(file));
}

bool Listed(const linkcheck::LinkResult& result) {
  const linkcheck::Outcome outcome = result.verdict.outcome;
  return outcome != linkcheck::Outcome::kAlive && outcome != linkcheck::Outcome::kSkipped;
}

}  // namespace

LinkCheckWindow::LinkCheckWindow(AppState& state, TForm1& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      state_(state),
      mainWindow_(mainWindow),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("LinkCheck"));
  setWindowTitle(QStringLiteral("Check links"));
  auto* layout = new QVBoxLayout(this);
  ProgressBar1 = Named<QProgressBar>("ProgressBar1");
  layout->addWidget(Described(ProgressBar1, "Records whose link has been checked"));
  Label1 = Named<QLabel>("Label1", QString());
  layout->addWidget(Label1);
  Button1 = Described(AddButton(layout, this, "Button1", "Cancel", &LinkCheckWindow::CancelClick),
                      "Stops the check and lists what it found so far");
  connect(timer_, &QTimer::timeout, this, &LinkCheckWindow::Step);
  setMinimumWidth(TitleBarWidth(windowTitle()) * 2);
  PlaceBesideParentWhenShown(*this);
}

LinkCheckWindow::~LinkCheckWindow() = default;

void LinkCheckWindow::Start() {
  show();
  raise();
  if (Running()) return;
  std::vector<linkcheck::CheckJob> jobs;
  for (int n = 1; n <= state_.db.Count(); ++n) jobs.push_back({n, state_.db.Item(n).Link});
  cache_ = CacheFor(state_.paths.dataFile);
  linkcheck::CheckOptions options = options_;
  options.cache = cache_.get();
  notAlive_.clear();
  checker_ = std::make_unique<linkcheck::LinkChecker>(
      std::move(jobs), options,
      [this](const linkcheck::LinkResult& result, const linkcheck::CheckProgress& progress) {
        if (Listed(result)) notAlive_.push_back(result);
        ShowProgress(progress);
      });
  ProgressBar1->setRange(0, state_.db.Count());
  ShowProgress(checker_->Progress());
  Button1->setEnabled(true);
  checker_->Start();
  timer_->start(0);
}

void LinkCheckWindow::Step() {
  if (!checker_->Poll(kStepWait)) Finish();
}

void LinkCheckWindow::CancelClick() {
  if (!Running()) return;
  checker_->Cancel();
  Finish();
}

void LinkCheckWindow::ShowProgress(const linkcheck::CheckProgress& progress) {
  ProgressBar1->setValue(progress.done);
  Label1->setText(QStringLiteral("%1 / %2 records checked, %3 dead, %4 doubtful")
                      .arg(progress.done)
                      .arg(progress.total)
                      .arg(progress.dead)
                      .arg(progress.doubtful));
}

// The links not alive go to the result list with what was found in the comment column, so that
// "Goto", editing and "Delete search content" work on them as on any search result.
void LinkCheckWindow::Finish() {
  timer_->stop();
  Button1->setEnabled(false);
  std::vector<catalogue::TResultRow> rows;
  for (const linkcheck::LinkResult& result : notAlive_) {
    // The user may have deleted records while the check ran.
    if (result.record > state_.db.Count()) continue;
    const catalogue::TDBItem& item = state_.db.Item(result.record);
    rows.push_back(
        {item.Name, item.Typ, linkcheck::DescribeVerdict(result.verdict), result.link, result.record});
  }
  mainWindow_.ShowResultRows(std::move(rows));
  if (cache_ != nullptr) {
    try {
      cache_->Save();
    } catch (const common::FileError&) {
      // The next check asks again.
    }
  }
  checker_.reset();
  cache_.reset();
  emit finished();
}

}  // namespace app
