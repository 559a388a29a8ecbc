/*
 * Classifies a link by the scheme the program opens. For web and FTP links it also parses the link
 * with libcurl's URL API, to get the address to request and the lower-case host that per-host
 * limits count by.
 */
#include "linkcheck/check_target.h"

#include <curl/curl.h>

#include <memory>

#include "catalogue/link_scheme.h"
#include "common/text_ops.h"

namespace linkcheck {
namespace {

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
  void operator()(char* text) const { curl_free(text); }
};

std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
  const std::unique_ptr<char, TextFree> owned(text);
  // The std::string is built from text before `owned` frees it at scope exit. Any failure to get a
  // part gives empty text.
  return text;
}

}  // namespace

CheckTarget TargetOf(std::string_view link) {
  CheckTarget target;
  switch (catalogue::OpenedScheme(link)) {
    case catalogue::LinkScheme::kNone:
      return target;
    case catalogue::LinkScheme::kMailto:
      target.kind = CheckTarget::kMail;
      return target;
    case catalogue::LinkScheme::kFtp:
      target.kind = CheckTarget::kFtpFile;
      break;
    default:
      target.kind = CheckTarget::kWeb;
  }
  const std::unique_ptr<CURLU, UrlFree> url(curl_url());
  const std::string text(common::TrimControlView(link));
  // CURLU_URLENCODE percent-encodes bytes that are not allowed in URLs instead of rejecting them.
  // Mailto and unopened links have already returned and are never parsed.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    target.kind = CheckTarget::kMalformed;
    return target;
  }
  target.url = Part(url.get(), CURLUPART_URL);
  target.host = common::LowerCase(Part(url.get(), CURLUPART_HOST));
  if (target.kind == CheckTarget::kFtpFile && Part(url.get(), CURLUPART_PATH).ends_with('/'))
    target.kind = CheckTarget::kFtpFolder;
  // A parse that succeeds but yields no address or no host still cannot be requested.
  if (target.url.empty() || target.host.empty()) target.kind = CheckTarget::kMalformed;
  return target;
}

}  // namespace linkcheck
