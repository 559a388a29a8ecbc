#pragma once

#include <string>

#include "linkcheck/link_result.h"

namespace linkcheck {

// How a transfer ended below the answer's status.
enum class Transport {
  kAnswered,          // an answer came (what it says is in `status`)
  kTimedOut,          // no answer within the time-out
  kRefused,           // the host refused the connection
  kNameNotFound,      // no such host name
  kTls,               // the TLS handshake or the certificate check failed
  kTooManyRedirects,  // more redirects than allowed
  kRedirectLoop,      // too many redirects, and one of them came back to an address already visited
  kMalformed,         // no address that libcurl can ask for
  kFtpNotFound,       // the FTP server has no such file or folder (550)
  kOther,             // anything else: `error` says what
};

// What one check of a link brought back, ready to be judged.
struct Answer {
  Transport transport = Transport::kAnswered;
  long status = 0;       // the last answer's code (HTTP, or FTP's reply code)
  long firstStatus = 0;  // the first HTTP answer's code: 301 or 308 there means moved
  long redirects = 0;
  bool ftp = false;
  bool ranged = false;  // a GET of the first byte
  std::string finalUrl;
  std::string error;  // libcurl's words for kTls and kOther
};

// True for HEAD answers that may only mean the server does not do HEAD right: every 4xx and 5xx
// but 429 and 503, which ask the client to slow down. A ranged GET then decides, so that no link
// is called dead on a HEAD answer alone.
bool RefusesHead(long status);

Verdict Judge(const Answer& answer, int maxRedirects);

}  // namespace linkcheck
