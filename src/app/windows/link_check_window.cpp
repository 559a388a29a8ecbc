#include "app/windows/link_check_window.h"

#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "app/windows/last_link_check.h"
#include "app/windows/main_window/main_window.h"

#include "common/text_file.h"
#include "linkcheck/result_cache.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <string_view>
#include <unordered_map>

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

LinkCheckWindow::LinkCheckWindow(AppState& state, CatalogueCommands& commands, TForm1& mainWindow,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      state_(state),
      commands_(commands),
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
  Button2 =
      Described(AddButton(layout, this, "Button2", "Use new address", &LinkCheckWindow::NewAddressClick),
                "Gives every link found moved permanently the address it moved to");
  Button2->setEnabled(false);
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
  moved_.clear();
  checker_ = std::make_unique<linkcheck::LinkChecker>(
      std::move(jobs), options,
      [this](const linkcheck::LinkResult& result, const linkcheck::CheckProgress& progress) {
        if (Listed(result)) notAlive_.push_back(result);
        ShowProgress(progress);
      });
  ProgressBar1->setRange(0, state_.db.Count());
  ShowProgress(checker_->Progress());
  Button1->setEnabled(true);
  Button2->setEnabled(false);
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
// "Goto", editing and "Delete search content" work on them as on any search result. Records are
// found by their link: one edited, deleted or renumbered since the check is not listed by mistake.
void LinkCheckWindow::ListResults() {
  std::unordered_map<std::string_view, const linkcheck::Verdict*> verdicts;
  for (const linkcheck::LinkResult& result : notAlive_) verdicts.emplace(result.link, &result.verdict);
  std::vector<catalogue::TResultRow> rows;
  for (int n = 1; n <= state_.db.Count(); ++n) {
    const catalogue::TDBItem& item = state_.db.Item(n);
    const auto found = verdicts.find(item.Link);
    if (found == verdicts.end()) continue;
    rows.push_back({item.Name, item.Typ, linkcheck::DescribeVerdict(*found->second), item.Link, n});
  }
  mainWindow_.ShowResultRows(std::move(rows));
}

void LinkCheckWindow::Finish() {
  timer_->stop();
  Button1->setEnabled(false);
  for (const linkcheck::LinkResult& result : notAlive_) {
    if (result.verdict.outcome == linkcheck::Outcome::kMoved) moved_[result.link] = result.verdict.finalUrl;
  }
  Button2->setEnabled(!moved_.empty());
  ListResults();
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

// Panel edits are settled first, as for the other changes to many records. The records given their
// new address leave the list: it no longer says they moved.
void LinkCheckWindow::NewAddressClick() {
  if (Running() || !mainWindow_.KeepPanelEdits()) return;
  if (!commands_.UseNewAddresses(moved_).empty()) ListResults();
}

}  // namespace app
