#include "tools/lmo/byte_text_json.h"

#include <stdexcept>

namespace lmo {
namespace {

constexpr char kBytesKey[] = "bytes";

// The length of the UTF-8 sequence at text[at], or 0 when it is not a valid one. Overlong forms,
// surrogates and code points above U+10FFFF are invalid.
size_t SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const auto continuation = [&](size_t i) { return at + i < text.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    return 4;
  }
  return 0;
}

std::string BytesAsLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

// The inverse of BytesAsLatin1 on text that JSON parsing already checked to be valid UTF-8.
std::string Latin1AsBytes(std::string_view text, const std::string& what) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(text[i]);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size()) {
      out.push_back(static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F)));
    } else {
      throw std::invalid_argument(what + ": \"bytes\" holds a character above U+00FF");
    }
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

nlohmann::ordered_json ByteTextToJson(const std::string& text) {
  if (IsValidUtf8(text)) return text;
  return nlohmann::ordered_json{{kBytesKey, BytesAsLatin1(text)}};
}

std::string ByteTextFromJson(const nlohmann::ordered_json& value, const std::string& what) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() && value.size() == 1 && value.contains(kBytesKey) && value[kBytesKey].is_string()) {
    return Latin1AsBytes(value[kBytesKey].get_ref<const std::string&>(), what);
  }
  throw std::invalid_argument(what + ": expected a string or {\"bytes\": string}");
}

}  // namespace lmo
