#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// What checking a catalogue's links finds.
namespace linkcheck {

using TimePoint = std::chrono::system_clock::time_point;

// alive: answered 2xx, after temporary redirects if any. moved: alive, but the first answer was a
// permanent redirect (301, 308), so the link should take the new address. dead: gone for good
// (404, 410, no such host name, connection refused, not an address the program opens). doubtful:
// no proof either way (time-outs, 403, 429, 5xx, TLS failures, too many redirects); checked twice
// before it counts. skipped: mail addresses.
enum class Outcome { kAlive, kMoved, kDead, kDoubtful, kSkipped };

// "alive", "moved", "dead", "doubtful", "skipped".
const char* OutcomeName(Outcome outcome);
std::optional<Outcome> OutcomeNamed(std::string_view name);

struct Verdict {
  Outcome outcome = Outcome::kDoubtful;
  long status = 0;       // the last HTTP or FTP answer's code; 0 when none came
  std::string detail;    // "404", "timed out", "TLS failure: ...", "301" for a move
  std::string finalUrl;  // where the check ended after redirects: a move's new address
};

// "dead: 404", "doubtful: timed out", "moved permanently -> URL", "alive", "skipped: mail address".
std::string DescribeVerdict(const Verdict& verdict);

// One record's link and what its check found.
struct LinkResult {
  int record = 0;
  std::string link;
  Verdict verdict;
  TimePoint checked;
  bool cached = false;  // taken from an earlier check instead of asking the server again
};

}  // namespace linkcheck
