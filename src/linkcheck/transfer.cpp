/*
 * Wraps one libcurl easy handle per request. The constructor picks HEAD, a one-byte ranged GET or
 * an FTP listing from the target's kind. The static Header and Body callbacks record status lines,
 * Location and Retry-After headers while the multi interface drives the transfer. Once libcurl
 * reports the result code, Finish maps it through TransportOf and gathers status, redirect count
 * and final address into an Answer. RetryAfter turns the last response's Retry-After into a delay.
 * The handle points back at the Transfer, so its address must stay fixed while libcurl holds it.
 */
#include "linkcheck/transfer.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>

#include "common/text_ops.h"

namespace linkcheck {
namespace {

// The value of header `name` when `line` is that header; nullopt otherwise.
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name) {
  // The name must be followed directly by ':' and is compared ignoring ASCII case, so "Location:
  // /x" matches "location" but "Location : /x" does not.
  if (line.size() <= name.size() || line[name.size()] != ':' ||
      !common::SameTextAscii(line.substr(0, name.size()), name))
    return std::nullopt;
  return common::TrimControlView(line.substr(name.size() + 1));
}

// "HTTP/1.1 404 Not Found", "HTTP/2 200".
long StatusOf(std::string_view line) {
  // Reads the number after the first blank: "HTTP/2 200" gives 200, and a line with no blank or no
  // number gives 0.
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return 0;
  long status = 0;
  std::from_chars(line.data() + blank + 1, line.data() + line.size(), status);
  return status;
}

bool IsTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
      return true;
    default:
      return false;
  }
}

template <typename Value>
void Set(CURL* easy, CURLoption option, Value value) {
  [[maybe_unused]] const CURLcode code = curl_easy_setopt(easy, option, value);
  assert(code == CURLE_OK);
}

}  // namespace

Transfer::Transfer(const Request& request)
    : easy_(curl_easy_init()),
      ranged_(request.get),
      ftp_(request.target->kind == CheckTarget::kFtpFile || request.target->kind == CheckTarget::kFtpFolder) {
  if (easy_ == nullptr) throw std::bad_alloc();
  Set(easy_, CURLOPT_URL, request.target->url.c_str());
  Set(easy_, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  Set(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
  Set(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  Set(easy_, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
  Set(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  Set(easy_, CURLOPT_USERAGENT, request.userAgent->c_str());
  // Cookies live for this request only: sites that set one and redirect to themselves would
  // otherwise loop.
  Set(easy_, CURLOPT_COOKIEFILE, "");
  Set(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  // Keeps libcurl from using signals for its time-outs.
  Set(easy_, CURLOPT_NOSIGNAL, 1L);
  // Removing the handle does not wait for a name lookup still under way.
  Set(easy_, CURLOPT_QUICK_EXIT, 1L);
  Set(easy_, CURLOPT_ERRORBUFFER, error_);
  Set(easy_, CURLOPT_HEADERFUNCTION, &Transfer::Header);
  Set(easy_, CURLOPT_HEADERDATA, this);
  Set(easy_, CURLOPT_WRITEFUNCTION, &Transfer::Body);
  Set(easy_, CURLOPT_WRITEDATA, this);
  if (request.target->kind == CheckTarget::kFtpFolder) {
    Set(easy_, CURLOPT_DIRLISTONLY, 1L);
  } else if (request.get) {
    // Asks only for the first byte, so a server that refused HEAD sends almost no body.
    Set(easy_, CURLOPT_RANGE, "0-0");
  } else {
    Set(easy_, CURLOPT_NOBODY, 1L);
  }
}

Transfer::~Transfer() {
  curl_easy_cleanup(easy_);
}

std::size_t Transfer::Header(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A status line starts each response of a redirect chain, so the Retry-After that survives is
    // the last response's.
    transfer.statuses_.push_back(StatusOf(line));
    transfer.retryAfter_.clear();
  } else if (const auto location = HeaderValue(line, "location")) {
    // Every Location of the chain is kept for the loop test in TransportOf.
    transfer.locations_.emplace_back(*location);
  } else if (const auto retryAfter = HeaderValue(line, "retry-after")) {
    transfer.retryAfter_ = *retryAfter;
  }
  // Returning less than the full size would make libcurl abort the transfer.
  return size * count;
}

// The first bytes prove that the body is there; the rest is not fetched.
std::size_t Transfer::Body(char*, std::size_t, std::size_t, void* self) {
  static_cast<Transfer*>(self)->cut_ = true;
  // Returning 0 makes libcurl stop with CURLE_WRITE_ERROR; cut_ tells TransportOf that a body did
  // arrive.
  return 0;
}

Transport Transfer::TransportOf(CURLcode code) const {
  long osError = 0;
  long status = 0;
  switch (code) {
    case CURLE_OK:
      return Transport::kAnswered;
    case CURLE_WRITE_ERROR:
      return cut_ ? Transport::kAnswered : Transport::kOther;
    case CURLE_OPERATION_TIMEDOUT:
      return Transport::kTimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
      return Transport::kNameNotFound;
    case CURLE_COULDNT_CONNECT:
      curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osError);
      // Only an OS refusal counts as refused; other connect failures, such as an unreachable
      // network, are kOther.
      return osError == ECONNREFUSED ? Transport::kRefused : Transport::kOther;
    case CURLE_TOO_MANY_REDIRECTS: {
      std::vector<std::string> seen = locations_;
      std::sort(seen.begin(), seen.end());
      // A repeated Location means a loop: A to B to A gives locations B, A, B, and sorting puts
      // the two Bs side by side. Locations are compared as sent, so a relative and an absolute
      // form of one address count as different.
      const bool loop = std::adjacent_find(seen.begin(), seen.end()) != seen.end();
      return loop ? Transport::kRedirectLoop : Transport::kTooManyRedirects;
    }
    case CURLE_URL_MALFORMAT:
      return Transport::kMalformed;
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return Transport::kFtpNotFound;
    case CURLE_REMOTE_ACCESS_DENIED:
      curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
      // FTP reply 550 is read as no such file; other refusals stay kOther.
      return status == 550 ? Transport::kFtpNotFound : Transport::kOther;
    default:
      return IsTlsFailure(code) ? Transport::kTls : Transport::kOther;
  }
}

Answer Transfer::Finish(CURLcode code) const {
  Answer answer;
  answer.transport = TransportOf(code);
  answer.ftp = ftp_;
  answer.ranged = ranged_;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &answer.redirects);
  // firstStatus is the answer before any redirect, since the last response's status may differ.
  if (!statuses_.empty()) answer.firstStatus = statuses_.front();
  const char* url = nullptr;
  if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr)
    answer.finalUrl = url;
  // The error buffer's message is more specific; the generic text for the code is used when
  // libcurl wrote none.
  answer.error = error_[0] != '\0' ? error_ : curl_easy_strerror(code);
  return answer;
}

std::optional<std::chrono::seconds> Transfer::RetryAfter(TimePoint now) const {
  if (retryAfter_.empty()) return std::nullopt;
  long long seconds = 0;
  const char* end = retryAfter_.data() + retryAfter_.size();
  if (std::from_chars(retryAfter_.data(), end, seconds).ptr == end)
    return std::chrono::seconds(std::max(seconds, 0LL));
  const time_t date = curl_getdate(retryAfter_.c_str(), nullptr);
  if (date == -1) return std::nullopt;
  const auto wait = std::chrono::system_clock::from_time_t(date) - now;
  // HTTP-date form: a date 90 seconds after now gives 90 s, a past date gives 0, and text neither
  // form can parse gives nullopt.
  return std::max(std::chrono::duration_cast<std::chrono::seconds>(wait), std::chrono::seconds(0));
}

}  // namespace linkcheck
