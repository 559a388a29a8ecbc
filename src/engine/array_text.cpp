/*
 * Stores multidimensional arrays as flat texts: a header of dimension count and sizes, then one
 * separator-terminated field per element. ReadHeader parses the header, and ElementPosition turns
 * subscripts into a flat index with the first subscript varying fastest. ElementSpan finds that
 * element by counting separators. ArrayGet and ArraySet run these three in order, and ArrayCreate
 * builds the text they read.
 */
#include "engine/array_text.h"

#include "engine/messages.h"
#include "engine/value.h"

namespace engine {
namespace {

// Offsets [begin, end) of element `position` within `text`; false when the text ends before it.
bool ElementSpan(std::string_view text, size_t start, std::int64_t position, size_t& begin, size_t& end) {
  size_t pos = start;
  // Each element ends in a separator, so skipping `position` separators lands on the element's
  // first byte. The cost grows with the position.
  for (std::int64_t i = 0; i < position; ++i) {
    pos = text.find(kArraySeparator, pos);
    if (pos == std::string_view::npos) return false;
    ++pos;
  }
  end = text.find(kArraySeparator, pos);
  // An element without its closing separator counts as missing.
  if (end == std::string_view::npos) return false;
  begin = pos;
  return true;
}

std::string NoDimensions(size_t count) {
  return std::to_string(count) + kArraySeparator + kArraySeparator;
}

}  // namespace

// Sizes that do not parse count as 0, as the element position then lies beyond the elements.
bool ReadHeader(std::string_view text, ArrayHeader& header) {
  size_t pos = 0;
  auto nextField = [&](std::int64_t& value) {
    const size_t end = text.find(kArraySeparator, pos);
    if (end == std::string_view::npos) return false;
    value = 0;
    // An empty field reads as 0. A non-digit, or a value already above kMaxArrayElements, also
    // resets the field to 0 and stops, which bounds the digits read.
    for (size_t i = pos; i < end; ++i) {
      const char c = text[i];
      if (c < '0' || c > '9' || value > kMaxArrayElements) {
        value = 0;
        break;
      }
      value = value * 10 + (c - '0');
    }
    pos = end + 1;
    return true;
  };
  std::int64_t count = 0;
  // The header must come in fresh, because elementCount is multiplied onto its starting value of
  // 1.
  if (!nextField(count) || count > kMaxDimensions) return false;
  header.sizes.resize(static_cast<size_t>(count));
  for (std::int64_t& size : header.sizes) {
    if (!nextField(size)) return false;
    // Example: "2" 0x01 "3" 0x01 "4" 0x01 gives sizes {3,4}, elementCount 12 and elementsStart 6.
    // An overflowing product rejects the text.
    if (__builtin_mul_overflow(header.elementCount, size, &header.elementCount)) return false;
  }
  header.elementsStart = pos;
  return true;
}

std::int64_t ElementPosition(const ArrayHeader& header, const std::vector<std::int64_t>& subscripts) {
  std::int64_t position = 0;
  std::int64_t stride = 1;
  for (size_t i = 0; i < header.sizes.size() && i < subscripts.size(); ++i) {
    std::int64_t term = 0;
    // The position is the sum of subscript times stride, the stride being the product of the
    // earlier sizes. Sizes {3,4} and subscripts {2,1} give 2 + 1*3 = 5.
    if (__builtin_mul_overflow(subscripts[i], stride, &term) ||
        __builtin_add_overflow(position, term, &position)) {
      return -1;
    }
    stride *= header.sizes[i];
  }
  // Only the combined position is checked against elementCount. Subscripts beyond the dimensions
  // are ignored, and missing ones count as 0.
  return position < header.elementCount ? position : -1;
}

std::string ArrayCreate(const std::vector<std::int64_t>& highestIndexes) {
  if (highestIndexes.empty()) {
    ReportError(39);
    return NoDimensions(0);
  }
  std::string text = std::to_string(highestIndexes.size()) + kArraySeparator;
  std::int64_t elements = 1;
  bool tooLarge = highestIndexes.size() > static_cast<size_t>(kMaxDimensions);
  for (std::int64_t highest : highestIndexes) {
    // A highest index h makes a size of h+1. A negative index, a product overflow, or more than
    // kMaxArrayElements elements ends the loop.
    if (tooLarge || highest < 0 || __builtin_mul_overflow(elements, highest + 1, &elements) ||
        elements > kMaxArrayElements) {
      tooLarge = true;
      break;
    }
    text += std::to_string(highest + 1) + kArraySeparator;
  }
  // Each element needs one separator, so the elements fit only if their count does not exceed the
  // room left after the header.
  if (tooLarge || static_cast<size_t>(elements) > common::kMaxTextSize - text.size()) {
    ReportError(35);
    return NoDimensions(highestIndexes.size());
  }
  // Highest indexes {2,3} give sizes 3 and 4 and twelve empty elements, each being just its
  // separator.
  text.append(static_cast<size_t>(elements), kArraySeparator);
  return text;
}

std::string ArrayGet(std::string_view text, const std::vector<std::int64_t>& subscripts) {
  ArrayHeader header;
  size_t begin = 0;
  size_t end = 0;
  // An unreadable header or a position out of range gives an empty text without reporting an
  // error.
  if (!ReadHeader(text, header)) return {};
  const std::int64_t position = ElementPosition(header, subscripts);
  if (position < 0 || !ElementSpan(text, header.elementsStart, position, begin, end)) return {};
  return std::string(text.substr(begin, end - begin));
}

void ArraySet(std::string& text, std::string_view element, const std::vector<std::int64_t>& subscripts) {
  ArrayHeader header;
  size_t begin = 0;
  size_t end = 0;
  if (!ReadHeader(text, header)) return;
  const std::int64_t position = ElementPosition(header, subscripts);
  if (position < 0 || !ElementSpan(text, header.elementsStart, position, begin, end)) return;
  // Checked before the replace, so a text that would grow too long is left unchanged when
  // CheckTextSize throws.
  CheckTextSize(text.size() - (end - begin) + element.size());
  text.replace(begin, end - begin, element);
}

std::string SplitFirst(std::string& text, std::string_view separator) {
  // An empty separator is treated as not found.
  const size_t at = separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    text.clear();
    return {};
  }
  std::string head = text.substr(0, at);
  text.erase(0, at + separator.size());
  return head;
}

std::string FieldAt(std::string_view text, int index, char separator) {
  if (index < 0) return {};
  size_t pos = 0;
  for (int i = 0; i < index; ++i) {
    pos = text.find(separator, pos);
    if (pos == std::string_view::npos) return {};
    ++pos;
  }
  const size_t end = text.find(separator, pos);
  // The last field runs to the end of the text. For example, "a,b,c" gives "c" at index 2 and an
  // empty text at index 3.
  return std::string(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

}  // namespace engine
