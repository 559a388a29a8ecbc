/*
 * Checks each distinct link text once with libcurl's multi interface, then copies the verdict to
 * every record that holds it. The constructor merges jobs into Link entries. Start concludes the
 * links that need no request and queues the rest per Host. StartTransfers turns links of hosts in
 * ready_ into Flights within the jobs and perHost limits. Step lets libcurl run, and Collect hands
 * finished transfers to Settle, which may requeue a link for GET or park it in later_ for a second
 * try. Conclude records results, updates progress and the cache, and calls the handler; the
 * handler may cancel, so callers recheck cancelled_ afterwards.
 */
#include "linkcheck/link_checker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "linkcheck/check_target.h"
#include "linkcheck/result_cache.h"
#include "linkcheck/transfer.h"
#include "linkcheck/verdict.h"

namespace linkcheck {
namespace {

using std::chrono::milliseconds;

// One distinct link text and the records that hold it.
struct Link {
  std::string text;
  // One entry per job naming this text, duplicates included, so each job gets its own result.
  std::vector<int> records;
  CheckTarget target;
  // 1 on the first answer, 2 once a doubtful answer has used the single retry.
  int attempt = 1;
  bool useGet = false;  // its server refused HEAD
};

struct Host {
  // Links not yet launched; a link switching to GET goes to the front.
  std::deque<Link*> waiting;
  int active = 0;
  bool ready = false;  // in the ready list
};

struct Flight {
  Transfer transfer;
  Link* link;
};

void InitializeCurl() {
  // The static runs curl_global_init only once; a failed result is remembered, so every later
  // checker throws as well.
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialized) throw std::runtime_error("libcurl cannot be initialized");
}

template <typename Value>
void SetMulti(CURLM* multi, CURLMoption option, Value value) {
  [[maybe_unused]] const CURLMcode code = curl_multi_setopt(multi, option, value);
  // The result is checked only in debug builds; release builds ignore it.
  assert(code == CURLM_OK);
}

bool AsksToWait(long status) {
  // 429 and 503 are the only statuses whose Retry-After header is read.
  return status == 429 || status == 503;
}

}  // namespace

std::string CheckOptions::DefaultUserAgent() {
  return "Lumarest/" LUMAREST_VERSION " (link checker)";
}

class LinkChecker::Work {
 public:
  Work(std::vector<CheckJob> jobs, CheckOptions options, ResultHandler onResult)
      : options_(std::move(options)),
        clock_(options_.clock != nullptr ? *options_.clock : systemClock_),
        onResult_(std::move(onResult)) {
    InitializeCurl();
    // Both limits are raised to at least 1, so zero or negative options cannot stall the queue.
    options_.jobs = std::max(options_.jobs, 1);
    options_.perHost = std::max(options_.perHost, 1);
    progress_.total = static_cast<int>(jobs.size());
    std::unordered_map<std::string, std::size_t> seen;
    for (CheckJob& job : jobs) {
      // `seen` maps each link text to its index in links_. TargetOf reads the map's own copy of
      // the key, because job.link is moved from in the same step.
      const auto [at, added] = seen.emplace(job.link, links_.size());
      // links_ is filled only here, so the Link pointers held by hosts, flights and later_ stay
      // valid.
      if (added) links_.push_back({std::move(job.link), {}, TargetOf(at->first)});
      links_[at->second].records.push_back(job.record);
    }
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::bad_alloc();
    SetMulti(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(options_.jobs));
    SetMulti(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(options_.perHost));
    // MAXCONNECTS sizes the connection cache to the total limit, so idle connections can be
    // reused.
    SetMulti(multi_, CURLMOPT_MAXCONNECTS, static_cast<long>(options_.jobs));
  }

  ~Work() {
    // Cancel removes every easy handle from the multi handle before the Transfers are destroyed
    // and the multi handle is cleaned up.
    Cancel();
    curl_multi_cleanup(multi_);
  }

  void Start() {
    if (started_) return;
    started_ = true;
    for (Link& link : links_) {
      if (cancelled_) return;  // by the result handler
      Begin(link);
    }
    StartTransfers();
  }

  bool Poll(milliseconds maxWait) {
    Start();
    if (Finished()) return false;
    Step();
    if (!Finished() && maxWait > milliseconds(0)) {
      // The wait is cut short at the next retry's due time, so the second Step can release that
      // retry.
      curl_multi_poll(multi_, nullptr, 0, static_cast<int>(WaitWithin(maxWait).count()), nullptr);
      Step();
    }
    return !Finished();
  }

  void Run() {
    Start();
    while (!Finished()) {
      // With nothing running or ready, every unfinished link must be waiting in later_, so the
      // clock sleeps until the earliest retry instead of spinning.
      if (active_ == 0 && ready_.empty()) {
        assert(!later_.empty());
        clock_.WaitUntil(later_.begin()->first);
      }
      Poll(milliseconds(1000));
    }
  }

  void Cancel() {
    for (auto& [handle, flight] : flights_) curl_multi_remove_handle(multi_, handle);
    flights_.clear();
    hosts_.clear();
    ready_.clear();
    later_.clear();
    active_ = 0;
    cancelled_ = true;
  }

  // With no jobs, done and total are both 0, so the check is finished as soon as it starts.
  bool Finished() const { return cancelled_ || (started_ && progress_.done == progress_.total); }
  const std::vector<LinkResult>& Results() const { return results_; }
  CheckProgress Progress() const { return progress_; }

 private:
  // A result known without asking, or the link queued for its host.
  void Begin(Link& link) {
    switch (link.target.kind) {
      case CheckTarget::kMail:
        Conclude(link, {Outcome::kSkipped, 0, "mail address", {}}, false);
        return;
      case CheckTarget::kNotOpened:
        Conclude(link, {Outcome::kDead, 0, "not opened: no http, https, ftp or mailto address", {}}, false);
        return;
      case CheckTarget::kMalformed: {
        Answer answer;
        answer.transport = Transport::kMalformed;
        Conclude(link, Judge(answer, options_.maxRedirects), false);
        return;
      }
      default:
        break;
    }
    // Only a fresh alive or moved entry skips the request, and its stored check time is kept in
    // the result.
    if (const auto entry = FreshEntry(link.text)) {
      Conclude(link, entry->verdict, true, entry->checked);
      return;
    }
    Queue(link, false);
  }

  std::optional<ResultCache::Entry> FreshEntry(const std::string& link) const {
    if (options_.cache == nullptr) return std::nullopt;
    auto entry = options_.cache->Find(link);
    const bool alive =
        entry && (entry->verdict.outcome == Outcome::kAlive || entry->verdict.outcome == Outcome::kMoved);
    // An entry older than maxAge is asked again: with the default 24 hours, one checked 25 hours
    // ago is not fresh.
    if (!alive || clock_.Now() - entry->checked > options_.maxAge) return std::nullopt;
    return entry;
  }

  void Queue(Link& link, bool first) {
    // operator[] creates the host's entry on its first link. unordered_map nodes do not move, so
    // the Host pointers in ready_ survive later inserts.
    Host& host = hosts_[link.target.host];
    if (first) {
      host.waiting.push_front(&link);
    } else {
      host.waiting.push_back(&link);
    }
    MarkReady(host, false);
  }

  // A host that has links waiting and a free connection goes into the ready list: at its front
  // when a transfer of its own just ended, so that the next request reuses the connection.
  void MarkReady(Host& host, bool first) {
    if (host.ready || host.waiting.empty() || host.active >= options_.perHost) return;
    host.ready = true;
    if (first) {
      ready_.push_front(&host);
    } else {
      ready_.push_back(&host);
    }
  }

  void StartTransfers() {
    while (!cancelled_ && active_ < options_.jobs && !ready_.empty()) {
      Host& host = *ready_.front();
      ready_.pop_front();
      host.ready = false;
      // A host that arrives here without waiting links or a free connection is dropped; MarkReady
      // puts it back when either of these changes.
      if (host.waiting.empty() || host.active >= options_.perHost) continue;
      Link& link = *host.waiting.front();
      host.waiting.pop_front();
      Launch(link, host);
      // The host goes to the back after each launch, so hosts take turns instead of one host
      // filling every connection.
      MarkReady(host, false);
    }
  }

  void Launch(Link& link, Host& host) {
    const Request request{&link.target, link.useGet, options_.timeout, options_.maxRedirects,
                          &options_.userAgent};
    // The Flight lives on the heap so that the Transfer, whose address libcurl keeps for its
    // callbacks, never moves.
    std::unique_ptr<Flight> flight(new Flight{Transfer(request), &link});
    CURL* handle = flight->transfer.Handle();
    if (curl_multi_add_handle(multi_, handle) != CURLM_OK) throw std::bad_alloc();
    flights_.emplace(handle, std::move(flight));
    ++host.active;
    ++active_;
  }

  void Step() {
    ReleaseDue();
    StartTransfers();
    int running = 0;
    curl_multi_perform(multi_, &running);
    Collect();
    ReleaseDue();
    StartTransfers();
  }

  // How long Poll may wait: no longer than asked, nor past the next retry's time.
  milliseconds WaitWithin(milliseconds maxWait) const {
    if (later_.empty()) return maxWait;
    // Rounded up so the wait never ends just before the retry is due. Due in 300.4 ms gives 301
    // ms, a past due time gives 0, and anything beyond maxWait is cut to maxWait.
    const auto due = std::chrono::ceil<milliseconds>(later_.begin()->first - clock_.Now());
    return std::clamp(due, milliseconds(0), maxWait);
  }

  void ReleaseDue() {
    const TimePoint now = clock_.Now();
    while (!later_.empty() && later_.begin()->first <= now) {
      Queue(*later_.begin()->second, false);
      later_.erase(later_.begin());
    }
  }

  void Collect() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* handle = message->easy_handle;
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(multi_, handle);
      // extract takes the Flight out of flights_. It is destroyed, together with its easy handle,
      // at the end of this iteration, after its answer has been read.
      const auto flight = std::move(flights_.extract(handle).mapped());
      Link& link = *flight->link;
      Host& host = hosts_[link.target.host];
      --host.active;
      --active_;
      const Answer answer = flight->transfer.Finish(code);
      const auto retryAfter =
          AsksToWait(answer.status) ? flight->transfer.RetryAfter(clock_.Now()) : std::nullopt;
      Settle(link, answer, retryAfter);
      if (cancelled_) return;  // by the result handler
      MarkReady(host, true);
    }
  }

  void Settle(Link& link, const Answer& answer, std::optional<std::chrono::seconds> retryAfter) {
    // A web link whose HEAD was refused is asked again by ranged GET, at the front of its host's
    // queue, and this does not use up its retry.
    if (!link.useGet && link.target.kind == CheckTarget::kWeb && answer.transport == Transport::kAnswered &&
        RefusesHead(answer.status)) {
      link.useGet = true;
      Queue(link, true);
      return;
    }
    const Verdict verdict = Judge(answer, options_.maxRedirects);
    // With retryDelay 2 s, a Retry-After of 30 waits 30 s and no header waits 2 s. A Retry-After
    // of 120 exceeds maxRetryAfter 60, so the link is concluded doubtful at once.
    if (verdict.outcome == Outcome::kDoubtful && link.attempt == 1 &&
        (!retryAfter || *retryAfter <= options_.maxRetryAfter)) {
      link.attempt = 2;
      later_.emplace(
          clock_.Now() + std::max(options_.retryDelay, retryAfter.value_or(std::chrono::seconds(0))), &link);
      return;
    }
    Conclude(link, verdict, false);
  }

  void Conclude(Link& link, const Verdict& verdict, bool cached, std::optional<TimePoint> checked = {}) {
    // Cached results keep their stored check time; new ones are stamped now.
    const TimePoint when = checked.value_or(clock_.Now());
    for (const int record : link.records) {
      results_.push_back({record, link.text, verdict, when, cached});
      // Progress counts records, not links: a dead link held by three records adds 3 to done and 3
      // to dead.
      ++progress_.done;
      if (verdict.outcome == Outcome::kDead) ++progress_.dead;
      if (verdict.outcome == Outcome::kDoubtful) ++progress_.doubtful;
      // The cache gets one entry per link, on its first record, and cached results are not written
      // back.
      if (!cached && options_.cache != nullptr && record == link.records.front())
        options_.cache->Store(results_.back());
      if (onResult_) onResult_(results_.back(), progress_);
    }
  }

  CheckOptions options_;
  SystemClock systemClock_;
  Clock& clock_;
  ResultHandler onResult_;
  std::vector<Link> links_;
  std::unordered_map<std::string, Host> hosts_;
  std::deque<Host*> ready_;
  std::multimap<TimePoint, Link*> later_;  // doubtful links waiting for their second try
  std::unordered_map<CURL*, std::unique_ptr<Flight>> flights_;
  CURLM* multi_ = nullptr;
  int active_ = 0;
  std::vector<LinkResult> results_;
  CheckProgress progress_;
  bool started_ = false;
  bool cancelled_ = false;
};

LinkChecker::LinkChecker(std::vector<CheckJob> jobs, CheckOptions options, ResultHandler onResult)
    : work_(std::make_unique<Work>(std::move(jobs), std::move(options), std::move(onResult))) {}

LinkChecker::~LinkChecker() = default;

void LinkChecker::Start() {
  work_->Start();
}

bool LinkChecker::Poll(std::chrono::milliseconds maxWait) {
  return work_->Poll(maxWait);
}

void LinkChecker::Run() {
  work_->Run();
}

void LinkChecker::Cancel() {
  work_->Cancel();
}

bool LinkChecker::Finished() const {
  return work_->Finished();
}

const std::vector<LinkResult>& LinkChecker::Results() const {
  return work_->Results();
}

CheckProgress LinkChecker::Progress() const {
  return work_->Progress();
}

}  // namespace linkcheck
