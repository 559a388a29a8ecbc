#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "linkcheck/clock.h"
#include "linkcheck/link_result.h"

namespace linkcheck {

class ResultCache;

struct CheckOptions {
  int jobs = 16;                             // connections in all
  int perHost = 2;                           // connections to one host
  std::chrono::milliseconds timeout{10000};  // per request
  int maxRedirects = 5;
  std::string userAgent = DefaultUserAgent();
  // A doubtful link is asked once more, behind its host's other links and no sooner than this
  // after its first answer, or than its Retry-After asks for; only the second answer counts.
  std::chrono::seconds retryDelay{2};
  // A longer Retry-After is not waited for: the link stays doubtful.
  std::chrono::seconds maxRetryAfter{60};
  Clock* clock = nullptr;  // the system's clock when null
  // Where earlier results are found and new ones kept; none when null. Links found alive (or
  // moved) no longer than maxAge ago are not asked again.
  ResultCache* cache = nullptr;
  std::chrono::seconds maxAge{std::chrono::hours(24)};

  static std::string DefaultUserAgent();
};

// One record's link to check.
struct CheckJob {
  int record = 0;
  std::string link;
};

struct CheckProgress {
  int done = 0;  // jobs whose final result is known
  int total = 0;
  int dead = 0;
  int doubtful = 0;
};

// Checks the links of a list of jobs through libcurl's multi interface, each distinct link once.
// Driven either blocking (Run) or step by step from an event loop (Start, then Poll until it
// returns false), all on the caller's thread. Every final result goes to the handler as it comes,
// which must not destroy the checker.
class LinkChecker {
 public:
  using ResultHandler = std::function<void(const LinkResult&, const CheckProgress&)>;

  LinkChecker(std::vector<CheckJob> jobs, CheckOptions options, ResultHandler onResult = {});
  ~LinkChecker();
  LinkChecker(const LinkChecker&) = delete;
  LinkChecker& operator=(const LinkChecker&) = delete;

  // Gives the results known without a request (mail addresses, links the program does not open,
  // fresh cached results) and queues the rest.
  void Start();
  // Starts what is due, lets libcurl work, and waits for the network at most `maxWait`. False
  // once every job has its result or the check was cancelled.
  bool Poll(std::chrono::milliseconds maxWait);
  // Start, then Poll until done.
  void Run();
  // Stops every transfer at once; the results found so far stay.
  void Cancel();

  bool Finished() const;
  const std::vector<LinkResult>& Results() const;
  CheckProgress Progress() const;

 private:
  class Work;
  std::unique_ptr<Work> work_;
};

}  // namespace linkcheck
