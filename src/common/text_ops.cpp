/*
 * Byte-level search, trimming and ASCII case helpers. Both scans report 1-based positions and
 * share MatchesAt. ScanForward narrows its candidates with LeadFinder, which tracks the next
 * occurrence of the pattern's first byte in both cases. ScanReverse tries every start position
 * from the right.
 */
#include "common/text_ops.h"

#include <algorithm>
#include <cstdlib>

namespace common {
namespace {

char FlipCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

// Callers must keep at + pattern.size() within source. Only the pattern's '?' is a wildcard, and
// ignoring case flips the pattern byte, not the source byte.
bool MatchesAt(std::string_view source, std::string_view pattern, size_t at, bool ignoreCase) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i];
    const char s = source[at + i];
    if (p == '?' || p == s) continue;
    if (ignoreCase && FlipCase(p) == s) continue;
    return false;
  }
  return true;
}

// The positions of one byte or, ignoring case, of either form of a letter, in increasing order.
class LeadFinder {
 public:
  // Starts at `from`.
  LeadFinder(std::string_view source, char lead, bool ignoreCase, size_t from)
      : source_(source),
        lead_(lead),
        flipped_(ignoreCase ? FlipCase(lead) : lead),
        exact_(source.find(lead_, from)),
        other_(flipped_ == lead_ ? std::string_view::npos : source.find(flipped_, from)) {}

  // The first position at or after `from`; npos when none. `from` never decreases.
  size_t Next(size_t from) {
    // Refreshes a cached position only once the caller has moved past it, so each byte of the
    // source is searched at most once per form.
    if (exact_ < from) exact_ = source_.find(lead_, from);
    if (flipped_ == lead_) return exact_;
    if (other_ < from) other_ = source_.find(flipped_, from);
    // npos is the largest size_t, so the minimum is npos only when neither form remains.
    return std::min(exact_, other_);
  }

 private:
  std::string_view source_;
  char lead_;
  char flipped_;
  size_t exact_;
  size_t other_;
};

}  // namespace

int ScanForward(std::string_view source, std::string_view pattern, int start) {
  // start 0 means no search, so it returns 0 rather than searching from 1.
  if (source.empty() || pattern.empty() || start == 0) return 0;
  const long long first = std::llabs(static_cast<long long>(start));
  // The last 1-based position where the pattern still fits. For a source of 5 bytes and a pattern
  // of 2 this is 4, so 0-based offsets 0..3 are tried.
  const long long last = static_cast<long long>(source.size()) - static_cast<long long>(pattern.size()) + 1;
  if (first > last) return 0;
  const bool ignoreCase = start < 0;
  const char lead = pattern[0];
  const size_t end = static_cast<size_t>(last);  // candidates are the 0-based offsets below it
  // A wildcard first byte gives no byte to search for, so every offset is tried.
  if (lead == '?') {
    for (size_t at = static_cast<size_t>(first - 1); at < end; ++at) {
      if (MatchesAt(source, pattern, at, ignoreCase)) return static_cast<int>(at + 1);
    }
    return 0;
  }
  // Most positions fail on the first byte: find the candidates by it.
  const size_t from = static_cast<size_t>(first - 1);
  LeadFinder leads(source, lead, ignoreCase, from);
  // Restarts the lead search one past a failed candidate, so overlapping matches such as "aa" in
  // "aaa" are still found.
  for (size_t at = leads.Next(from); at < end; at = leads.Next(at + 1)) {
    if (MatchesAt(source, pattern, at, ignoreCase)) return static_cast<int>(at + 1);
  }
  return 0;
}

int ScanReverse(std::string_view source, std::string_view pattern, int start) {
  if (source.empty() || pattern.empty()) return 0;
  // A negative start only turns on case-flipping here; its absolute value is the last byte the
  // match may use, capped at the source length.
  long long end =
      start == 0 ? static_cast<long long>(source.size()) : std::llabs(static_cast<long long>(start));
  end = std::min(end, static_cast<long long>(source.size()));
  // The rightmost start whose match ends by end. With end 5 and a 2-byte pattern the first try is
  // 4, covering bytes 4..5. A pattern longer than end makes pos < 1 and returns 0.
  for (long long pos = end - static_cast<long long>(pattern.size()) + 1; pos >= 1; --pos) {
    if (MatchesAt(source, pattern, static_cast<size_t>(pos - 1), start < 0)) return static_cast<int>(pos);
  }
  return 0;
}

// Only the set of bytes is checked, not their order; the empty text is false.
bool IsFloatText(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '+' || c == '-' || c == 'E' || c == 'e';
  });
}

bool IsDigitText(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

std::string TrimCharLeft(std::string_view text, char c) {
  const size_t first = text.find_first_not_of(c);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimCharRight(std::string_view text, char c) {
  const size_t last = text.find_last_not_of(c);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string_view TrimControlView(std::string_view text) {
  // Compared as unsigned, so bytes 128..255 count as text and are kept.
  auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t first = 0;
  size_t last = text.size();
  while (first < last && isControl(text[first])) ++first;
  while (last > first && isControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string TrimControl(std::string_view text) {
  return std::string(TrimControlView(text));
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
  return out;
}

// Texts of different length never match; letters compare through LowerAscii, so other bytes must
// be equal.
bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace common
