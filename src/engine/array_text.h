#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"

// Arrays are texts: "n" 0x01, n sizes each followed by 0x01, then every element followed by 0x01.
namespace engine {

inline constexpr char kArraySeparator = '\x01';
// Most dimensions of one array and most subscripts of one reference.
inline constexpr int kMaxDimensions = 100;
// Most elements of one array: each takes at least its separator, and no text is longer.
inline constexpr std::int64_t kMaxArrayElements = static_cast<std::int64_t>(common::kMaxTextSize);

struct ArrayHeader {
  std::vector<std::int64_t> sizes;
  size_t elementsStart = 0;  // offset of the first element
  std::int64_t elementCount = 1;
};

// Reads "n" and the n sizes; false when the text is no array text.
bool ReadHeader(std::string_view text, ArrayHeader& header);
// Element position of the subscripts, or -1 when it lies beyond the elements.
std::int64_t ElementPosition(const ArrayHeader& header, const std::vector<std::int64_t>& subscripts);

// The text of an empty array with the given highest indexes. No dimensions reports error 39 and
// gives "0" 0x01 0x01; more than kMaxDimensions dimensions or a text longer than
// common::kMaxTextSize reports error 35 and gives the same.
std::string ArrayCreate(const std::vector<std::int64_t>& highestIndexes);
// The element text; empty when the position lies beyond the elements.
std::string ArrayGet(std::string_view text, const std::vector<std::int64_t>& subscripts);
// Replaces one element; a position beyond the elements leaves the text unchanged. Throws
// common::Failure when the text would grow beyond common::kMaxTextSize.
void ArraySet(std::string& text, std::string_view element, const std::vector<std::int64_t>& subscripts);

// The text before the first `separator`, leaving the rest in `text`; without it, returns empty and
// empties `text`.
std::string SplitFirst(std::string& text, std::string_view separator);
// Field `index` (from 0) between `separator`s; empty when there are fewer fields.
std::string FieldAt(std::string_view text, int index, char separator);

}  // namespace engine
