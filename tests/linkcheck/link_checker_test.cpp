// The link checker against a real web server (and FTP server) on loopback, with a clock of the
// test's own for its waits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "common/text_file.h"
#include "link_server.h"
#include "linkcheck/link_checker.h"
#include "linkcheck/result_cache.h"
#include "temp_dir.h"

namespace linkcheck {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::LinkServer;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Stands still but for the waits that the checker asks of it.
class FakeClock final : public Clock {
 public:
  // Time stands still here: only WaitUntil and Advance move it, so a checker that waits out a
  // retry delay jumps straight to the end of the wait instead of sleeping.
  TimePoint Now() const override { return now_; }
  // std::max keeps the clock from going backwards when the checker asks to wait until a point that
  // has already passed.
  void WaitUntil(TimePoint until) override { now_ = std::max(now_, until); }
  void Advance(std::chrono::seconds by) { now_ += by; }
  // A fixed point well away from zero, so a test can measure how far the checker moved the clock
  // by subtracting Start(): after a Retry-After of 30, checked - Start() is at least 30s.
  TimePoint Start() const { return TimePoint(std::chrono::hours(500000)); }

 private:
  TimePoint now_ = Start();
};

// Three loopback addresses let one server stand for three hosts, so per-host connection limits can
// be watched; TLS and FTP are switched on for the outcome cases.
LinkServer::Options ServerOptions(const std::string& ftpRoot) {
  LinkServer::Options options;
  options.addresses = {"127.0.0.1", "127.0.0.2", "127.0.0.3"};
  options.tls = true;
  options.ftpRoot = ftpRoot;
  return options;
}

class LinkCheckerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so folder_ already exists when FtpRoot() runs in
  // server_'s initializer; moving folder_ below server_ would break that.
  LinkCheckerTest() : server_(ServerOptions(FtpRoot())) {
    // Whatever proxy the machine names, the links here go straight to loopback.
    for (const char* proxy :
         {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
      unsetenv(proxy);
  }

  // Lays out ftp/pub/file.txt so the FTP cases have a file, a folder and missing entries to ask
  // for; returns the root that the FTP server serves.
  std::string FtpRoot() {
    std::filesystem::create_directories(folder_.File("ftp/pub"));
    common::SaveTextFile("hello", folder_.File("ftp/pub/file.txt"));
    return folder_.File("ftp");
  }

  CheckOptions Options() {
    CheckOptions options;
    options.clock = &clock_;
    options.timeout = 30s;  // no answer of the server's comes that late but /slow's
    return options;
  }

  // Record numbers start at 1 and follow link order: {"a", "b"} gives jobs {1, "a"} and {2, "b"}.
  static std::vector<CheckJob> Jobs(const std::vector<std::string>& links) {
    std::vector<CheckJob> jobs;
    for (const std::string& link : links) jobs.push_back({static_cast<int>(jobs.size()) + 1, link});
    return jobs;
  }

  // Each link's result, checked to the end.
  std::map<std::string, LinkResult> Check(const std::vector<std::string>& links,
                                          const CheckOptions& options) {
    // Run returns only when every job has a result.
    LinkChecker checker(Jobs(links), options);
    checker.Run();
    std::map<std::string, LinkResult> results;
    // Results are keyed by link, so a duplicated link would collapse into one entry and fail the
    // size check below; callers pass distinct links.
    for (const LinkResult& result : checker.Results()) results.emplace(result.link, result);
    EXPECT_EQ(results.size(), links.size());
    return results;
  }

  test_support::TempDir folder_;
  LinkServer server_;
  FakeClock clock_;
};

struct OutcomeCase {
  std::string link;
  Outcome outcome;
  std::string detail;  // the start of it
  // Zero means the status is not compared.
  long status;
  std::string finalUrl;
};

TEST_F(LinkCheckerTest, EveryWayALinkCanFare) {
  const testing::RefusingPort refusing;
  // The port is bound but not listening, so a connection is refused at once rather than left to
  // time out.
  const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/a.zip";
  const std::vector<OutcomeCase> cases = {
      {server_.Url("/ok"), Outcome::kAlive, "200", 200, server_.Url("/ok")},
      {server_.Url("/no-head"), Outcome::kAlive, "206", 206, server_.Url("/no-head")},
      {server_.Url("/temporary"), Outcome::kAlive, "200", 200, server_.Url("/ok")},
      {server_.Url("/far?n=5"), Outcome::kAlive, "200", 200, server_.Url("/far?n=0")},
      {server_.Url("/moved"), Outcome::kMoved, "301", 200, server_.Url("/ok")},
      {server_.Url("/permanent"), Outcome::kMoved, "308", 200, server_.Url("/ok")},
      {server_.Url("/to-dead"), Outcome::kDead, "404", 404, server_.Url("/missing")},
      {server_.Url("/missing"), Outcome::kDead, "404", 404, server_.Url("/missing")},
      {server_.Url("/gone"), Outcome::kDead, "410", 410, server_.Url("/gone")},
      {refused, Outcome::kDead, "connection refused", 0, refused},
      {"http://no-such-host.invalid/a.zip", Outcome::kDead, "host name not found", 0,
       "http://no-such-host.invalid/a.zip"},
      {"www.example.org/a.zip", Outcome::kDead, "not opened", 0, ""},
      {server_.Url("/forbidden"), Outcome::kDoubtful, "403", 403, server_.Url("/forbidden")},
      {server_.Url("/unavailable"), Outcome::kDoubtful, "503", 503, server_.Url("/unavailable")},
      {server_.Url("/loop"), Outcome::kDoubtful, "redirect loop", 302, server_.Url("/loop")},
      {server_.Url("/far?n=6"), Outcome::kDoubtful, "more than 5 redirects", 302, server_.Url("/far?n=1")},
      {server_.TlsUrl("/ok"), Outcome::kDoubtful, "TLS failure: ", 0, server_.TlsUrl("/ok")},
      {server_.FtpUrl("/pub/file.txt"), Outcome::kAlive, "", 213, server_.FtpUrl("/pub/file.txt")},
      {server_.FtpUrl("/pub/"), Outcome::kAlive, "", 0, server_.FtpUrl("/pub/")},
      {server_.FtpUrl("/pub/none.txt"), Outcome::kDead, "550", 550, server_.FtpUrl("/pub/none.txt")},
      {server_.FtpUrl("/none/"), Outcome::kDead, "550", 550, server_.FtpUrl("/none/")},
      {"mailto:someone@example.org", Outcome::kSkipped, "mail address", 0, ""},
  };
  // All cases go through one checker run, so the hit counts afterwards add up across cases: /ok is
  // reached directly and through /temporary, /moved and /permanent, giving the 4 HEADs.
  std::vector<std::string> links;
  for (const OutcomeCase& expected : cases) links.push_back(expected.link);
  const auto results = Check(links, Options());
  for (const OutcomeCase& expected : cases) {
    SCOPED_TRACE(expected.link);
    ASSERT_TRUE(results.contains(expected.link));
    const Verdict& verdict = results.at(expected.link).verdict;
    // Comparing names rather than enum values makes a failure print readable outcomes.
    EXPECT_STREQ(OutcomeName(verdict.outcome), OutcomeName(expected.outcome));
    // Only the start of the detail is fixed, so a TLS failure can carry the TLS library's own
    // message after "TLS failure: ".
    EXPECT_THAT(verdict.detail, StartsWith(expected.detail));
    // Cases whose status is 0 either have none or have one that varies, so it is left unchecked.
    if (expected.status != 0) {
      EXPECT_EQ(verdict.status, expected.status);
    }
    EXPECT_EQ(verdict.finalUrl, expected.finalUrl);
  }
  // HEAD first; a ranged GET where HEAD is refused, and before anything is called dead on a HEAD
  // answer; a doubtful link asked twice, and only twice.
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 4);
  EXPECT_EQ(server_.Hits("GET", "/ok"), 0);
  // /no-head refuses HEAD, so it is asked exactly once with each method.
  EXPECT_EQ(server_.Hits("HEAD", "/no-head"), 1);
  EXPECT_EQ(server_.Hits("GET", "/no-head"), 1);
  // /missing is reached directly and through /to-dead; each of those dead HEAD answers is
  // confirmed by one GET, so there are 2.
  EXPECT_EQ(server_.Hits("GET", "/missing"), 2);
  // The doubtful /unavailable is asked twice and then left doubtful.
  EXPECT_EQ(server_.Hits("HEAD", "/unavailable"), 2);
  EXPECT_EQ(server_.Hits("GET", "/forbidden"), 2);
  // The server's list of agents holds exactly one entry, so every request carried the default
  // User-Agent.
  EXPECT_EQ(server_.Stats()["agents"], nlohmann::json::array({CheckOptions::DefaultUserAgent()}));
  // The version macro is a string literal joined to its neighbours by adjacent-literal
  // concatenation.
  EXPECT_THAT(CheckOptions::DefaultUserAgent(), StartsWith("Lumarest/" LUMAREST_TEST_VERSION " "));
}

// The server would hold its answer for 60 s; the 300 ms timeout gives up long before that.
TEST_F(LinkCheckerTest, AnAnswerPastTheTimeOutIsDoubtful) {
  CheckOptions options = Options();
  options.timeout = 300ms;
  const std::string slow = server_.Url("/slow?ms=60000");
  const auto results = Check({slow}, options);
  EXPECT_EQ(results.at(slow).verdict.outcome, Outcome::kDoubtful);
  EXPECT_EQ(results.at(slow).verdict.detail, "timed out");
  // A timeout counts as doubtful, so the link is asked a second time, and only once more.
  EXPECT_EQ(server_.Hits("HEAD", "/slow?ms=60000"), 2);
}

// The fake clock lets a 30-second Retry-After pass at once; the checked time shows whether the
// checker really waited.
TEST_F(LinkCheckerTest, RetriesWaitForRetryAfterOrTheRetryDelay) {
  const std::string busy = server_.Url("/busy?after=30");
  const std::string tooBusy = server_.Url("/busy?after=3600");
  const std::string unavailable = server_.Url("/unavailable");
  const auto results = Check({busy, tooBusy, unavailable}, Options());
  // The second answer counts, and came no sooner than asked.
  EXPECT_EQ(results.at(busy).verdict.outcome, Outcome::kAlive);
  // The result is stamped after the wait, so at least 30 s of fake time lie between Start and the
  // check.
  EXPECT_GE(results.at(busy).checked - clock_.Start(), 30s);
  EXPECT_EQ(server_.Hits("HEAD", "/busy?after=30"), 2);
  EXPECT_EQ(results.at(unavailable).verdict.outcome, Outcome::kDoubtful);
  // /unavailable sends no Retry-After here, so the wait before its second try is at least the
  // default retryDelay.
  EXPECT_GE(results.at(unavailable).checked - clock_.Start(), Options().retryDelay);
  // An hour is longer than a check waits: doubtful on the first answer, and not asked again.
  EXPECT_EQ(results.at(tooBusy).verdict.outcome, Outcome::kDoubtful);
  EXPECT_EQ(results.at(tooBusy).verdict.status, 429);
  // A single hit proves that no second request was made.
  EXPECT_EQ(server_.Hits("HEAD", "/busy?after=3600"), 1);
}

TEST_F(LinkCheckerTest, NoMoreConnectionsToOneHostThanAllowedNorInAll) {
  // Each request takes a while, so the server sees how many come at once.
  const auto slowLinks = [&](std::vector<const char*> hosts) {
    std::vector<std::string> links;
    for (int i = 0; i < 6; ++i) {
      for (const char* host : hosts)
        links.push_back(server_.Url("/slow?ms=300&n=" + std::to_string(i), host));
    }
    return links;
  };
  // Twelve slow links over two hosts: a per-host limit of 2 would allow 4 at once, but jobs = 3
  // caps the total.
  CheckOptions fewInAll = Options();
  fewInAll.jobs = 3;
  for (const auto& [link, result] : Check(slowLinks({"127.0.0.1", "127.0.0.3"}), fewInAll))
    EXPECT_EQ(result.verdict.outcome, Outcome::kAlive) << link;
  EXPECT_EQ(server_.Stats()["max_total"].get<int>(), 3);
  // The second run puts all six links on one host, so only the per-host limit holds them back.
  for (const auto& [link, result] : Check(slowLinks({"127.0.0.2"}), Options()))
    EXPECT_EQ(result.verdict.outcome, Outcome::kAlive) << link;
  const auto stats = server_.Stats();
  // Exactly 2 proves that the per-host limit is reached but not passed.
  EXPECT_EQ(stats["max_active"]["127.0.0.2"].get<int>(), 2);
  EXPECT_LE(stats["max_active"]["127.0.0.1"].get<int>(), 2);
  EXPECT_LE(stats["max_active"]["127.0.0.3"].get<int>(), 2);
  // The server keeps its maximum across both runs; the second run reaches at most 2, so this 3
  // comes from the first.
  EXPECT_EQ(stats["max_total"].get<int>(), 3);
}

TEST_F(LinkCheckerTest, EachDistinctLinkIsAskedOnceForAllItsRecords) {
  const std::string ok = server_.Url("/ok");
  std::vector<LinkResult> reported;
  // Records 1 and 3 share a link; the callback is still called once for each of the three records.
  LinkChecker checker({{1, ok}, {2, server_.Url("/gone")}, {3, ok}}, Options(),
                      [&](const LinkResult& result, const CheckProgress&) { reported.push_back(result); });
  checker.Run();
  ASSERT_EQ(reported.size(), 3u);
  std::vector<int> okRecords;
  for (const LinkResult& result : reported) {
    if (result.link == ok) okRecords.push_back(result.record);
  }
  EXPECT_THAT(okRecords, ElementsAre(1, 3));
  // One HEAD serves both records of /ok.
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 1);
  const CheckProgress progress = checker.Progress();
  // done and total count records, not distinct links: 3, not 2.
  EXPECT_EQ(progress.done, 3);
  EXPECT_EQ(progress.total, 3);
  // Only record 2, /gone, is dead.
  EXPECT_EQ(progress.dead, 1);
}

TEST_F(LinkCheckerTest, CancelStopsEveryTransferAtOnceAndKeepsTheResults) {
  std::vector<std::string> links = {server_.Url("/ok", "127.0.0.1"), server_.Url("/gone", "127.0.0.1")};
  for (int i = 0; i < 2; ++i) {
    for (const char* host : {"127.0.0.2", "127.0.0.3"})
      links.push_back(server_.Url("/hold?n=" + std::to_string(i), host));
  }
  LinkChecker checker(Jobs(links), Options());
  checker.Start();
  // Start returns at once and Poll drives the work; the loop is capped at 1000 polls, so a hung
  // check fails the test instead of hanging it.
  for (int polls = 0; checker.Progress().done < 2 && polls < 1000; ++polls) ASSERT_TRUE(checker.Poll(50ms));
  ASSERT_EQ(checker.Progress().done, 2);
  // Cancel comes once the two quick links are done, while the four held requests are still open.
  checker.Cancel();
  // After Cancel the checker counts as finished, and Poll reports that nothing is left to do.
  EXPECT_TRUE(checker.Finished());
  EXPECT_FALSE(checker.Poll(50ms));
  std::vector<Outcome> outcomes;
  for (const LinkResult& result : checker.Results()) outcomes.push_back(result.verdict.outcome);
  // Only the two finished results remain; the held links give no result.
  EXPECT_THAT(outcomes, UnorderedElementsAre(Outcome::kAlive, Outcome::kDead));
  // The server sees the four held requests' connections close.
  for (int waits = 0; server_.Stats()["abandoned"].get<int>() < 4 && waits < 200; ++waits)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server_.Stats()["abandoned"].get<int>(), 4);
}

TEST_F(LinkCheckerTest, FreshAliveResultsComeFromTheCacheUntilTheyAreOlderThanMaxAge) {
  const std::string file = folder_.File("cache/links.tsv");
  const std::string ok = server_.Url("/ok");
  const std::string gone = server_.Url("/gone");
  const auto checkWithCache = [&] {
    ResultCache cache(file);
    CheckOptions options = Options();
    options.cache = &cache;
    auto results = Check({ok, gone}, options);
    cache.Save();
    return results;
  };
  // The first run has an empty cache, so it asks the server and fills the cache.
  EXPECT_FALSE(checkWithCache().at(ok).cached);
  // Twenty-three hours later, the alive result for /ok is still fresh enough to reuse.
  clock_.Advance(std::chrono::hours(23));
  auto results = checkWithCache();
  EXPECT_TRUE(results.at(ok).cached);
  // A cached result keeps the time of the check that produced it, not the time it was read.
  EXPECT_EQ(results.at(ok).checked, clock_.Start());
  EXPECT_EQ(results.at(ok).verdict.detail, "200");
  EXPECT_FALSE(results.at(gone).cached);  // only alive links are taken on trust
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 1);
  // /gone is asked in both runs because a dead result is never reused.
  EXPECT_EQ(server_.Hits("HEAD", "/gone"), 2);
  // Twenty-five hours after the first check the entry is too old, so /ok is asked again and its
  // HEAD count rises to 2.
  clock_.Advance(std::chrono::hours(2));
  EXPECT_FALSE(checkWithCache().at(ok).cached);
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 2);
}

TEST_F(LinkCheckerTest, TakesTheProxyFromTheEnvironment) {
  // Every plain HTTP request goes to the test server as a proxy, and the empty no_proxy exempts no
  // host.
  setenv("http_proxy", server_.Url("/").c_str(), 1);
  setenv("no_proxy", "", 1);
  // A .invalid name never resolves, so an alive result can only come through the proxy.
  const std::string link = "http://behind-the-proxy.invalid/ok";
  const auto results = Check({link}, Options());
  // Unset at once so that later requests, including those of Stats below, do not inherit the
  // proxy.
  unsetenv("http_proxy");
  unsetenv("no_proxy");
  EXPECT_EQ(results.at(link).verdict.outcome, Outcome::kAlive);
  EXPECT_EQ(server_.Stats()["proxied"].get<int>(), 1);
}

}  // namespace
}  // namespace linkcheck
