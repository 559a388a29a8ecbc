#pragma once

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "linkcheck/check_target.h"
#include "linkcheck/verdict.h"

namespace linkcheck {

// How one request is made.
struct Request {
  const CheckTarget* target = nullptr;
  bool get = false;  // a GET of the first byte instead of HEAD
  std::chrono::milliseconds timeout{0};
  int maxRedirects = 0;
  const std::string* userAgent = nullptr;
};

// One request for one link, as one libcurl easy handle. Nothing beyond the first bytes of a body
// is taken: the transfer is cut there.
class Transfer {
 public:
  explicit Transfer(const Request& request);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* Handle() const { return easy_; }

  // What came back, once libcurl reports the transfer done with `code`.
  Answer Finish(CURLcode code) const;
  // The wait that the last answer asked for with Retry-After (seconds or an HTTP date), from `now`.
  std::optional<std::chrono::seconds> RetryAfter(TimePoint now) const;

 private:
  static std::size_t Header(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t Body(char* data, std::size_t size, std::size_t count, void* self);
  Transport TransportOf(CURLcode code) const;

  CURL* easy_;
  bool ranged_;
  bool ftp_;
  bool cut_ = false;            // the body was cut after its first bytes, as intended
  std::vector<long> statuses_;  // every HTTP answer's code, redirects first
  std::vector<std::string> locations_;
  std::string retryAfter_;  // of the last answer
  char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace linkcheck
