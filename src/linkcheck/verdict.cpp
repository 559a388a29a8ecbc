/*
 * Turns an Answer into a Verdict. A transfer that failed below HTTP gets a fixed outcome and
 * wording, while an answered one is judged by its status codes. Each verdict carries the answer's
 * last status and final address.
 */
#include "linkcheck/verdict.h"

namespace linkcheck {
namespace {

Verdict Make(Outcome outcome, const Answer& answer, std::string detail) {
  return {outcome, answer.status, std::move(detail), answer.finalUrl};
}

Verdict JudgeStatus(const Answer& answer) {
  const long status = answer.status;
  const std::string code = std::to_string(status);
  // An FTP answer that got this far counts as alive whatever its reply code.
  if (answer.ftp) return Make(Outcome::kAlive, answer, code);
  // An empty file has no first byte to give.
  if ((status >= 200 && status < 300) || (answer.ranged && status == 416)) {
    // A permanent first redirect means moved: 301 then 200 with one redirect gives kMoved "301",
    // while 302 then 200 gives kAlive "200".
    const bool permanent = answer.firstStatus == 301 || answer.firstStatus == 308;
    if (permanent && answer.redirects > 0)
      return Make(Outcome::kMoved, answer, std::to_string(answer.firstStatus));
    return Make(Outcome::kAlive, answer, code);
  }
  if (status == 404 || status == 410) return Make(Outcome::kDead, answer, code);
  // Any other code, 403 or 500 for example, proves nothing either way.
  return Make(Outcome::kDoubtful, answer, code);
}

}  // namespace

bool RefusesHead(long status) {
  // 405 gives true, while 429, 503 or any 3xx give false.
  return status >= 400 && status != 429 && status != 503;
}

Verdict Judge(const Answer& answer, int maxRedirects) {
  switch (answer.transport) {
    case Transport::kAnswered:
      return JudgeStatus(answer);
    case Transport::kTimedOut:
      return Make(Outcome::kDoubtful, answer, "timed out");
    case Transport::kRefused:
      return Make(Outcome::kDead, answer, "connection refused");
    case Transport::kNameNotFound:
      return Make(Outcome::kDead, answer, "host name not found");
    case Transport::kTls:
      return Make(Outcome::kDoubtful, answer, "TLS failure: " + answer.error);
    case Transport::kTooManyRedirects:
      return Make(Outcome::kDoubtful, answer, "more than " + std::to_string(maxRedirects) + " redirects");
    case Transport::kRedirectLoop:
      return Make(Outcome::kDoubtful, answer, "redirect loop");
    case Transport::kMalformed:
      return Make(Outcome::kDead, answer, "not a valid address");
    case Transport::kFtpNotFound:
      return Make(Outcome::kDead, answer, "550 no such file or folder");
    case Transport::kOther:
      break;
  }
  // kOther, and any value the switch does not name, ends here with libcurl's own words as the
  // detail.
  return Make(Outcome::kDoubtful, answer, answer.error);
}

}  // namespace linkcheck
