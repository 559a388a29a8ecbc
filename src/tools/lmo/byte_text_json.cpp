/*
 * Moves catalogue texts between bytes and JSON values. With a UTF-8 code page, valid UTF-8 passes
 * as a string and any other bytes become {"bytes": ...}, each byte widened to the code point of
 * its value. With another code page, texts pass through that page's UTF-8 conversion. Reading back
 * checks the form and reverses the same step.
 */
#include "tools/lmo/byte_text_json.h"

#include <stdexcept>

namespace lmo {
namespace {

constexpr char kBytesKey[] = "bytes";

std::string BytesAsLatin1(std::string_view text) {
  std::string out;
  // Each byte becomes one or two UTF-8 bytes, because code points up to U+00FF take at most two.
  out.reserve(text.size() * 2);
  for (char c : text) common::AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

// The inverse of BytesAsLatin1 on text that JSON parsing already checked to be valid UTF-8.
std::string Latin1AsBytes(std::string_view text, const std::string& what) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const int length = common::DecodeUtf8(text, at, code);
    // A zero length, or a code point past U+00FF, has no byte to stand for; U+0100, for example,
    // is refused.
    if (length == 0 || code > 0xFF)
      throw std::invalid_argument(what + ": \"bytes\" holds a character above U+00FF");
    out.push_back(static_cast<char>(code));
    at += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

nlohmann::ordered_json ByteTextToJson(const std::string& text, const common::CodePage& page) {
  if (!page.IsUtf8()) return page.ToUtf8(text);
  if (common::IsValidUtf8(text)) return text;
  return nlohmann::ordered_json{{kBytesKey, BytesAsLatin1(text)}};
}

std::string ByteTextFromJson(const nlohmann::ordered_json& value, const std::string& what,
                             const common::CodePage& page) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (page.IsUtf8()) return text;
    std::optional<std::string> bytes = page.FromUtf8(text);
    if (!bytes) throw std::invalid_argument(what + ": holds a character that the code page lacks");
    return std::move(*bytes);
  }
  if (value.is_object() && value.size() == 1 && value.contains(kBytesKey) && value[kBytesKey].is_string()) {
    return Latin1AsBytes(value[kBytesKey].get_ref<const std::string&>(), what);
  }
  throw std::invalid_argument(what + ": expected a string or {\"bytes\": string}");
}

}  // namespace lmo
