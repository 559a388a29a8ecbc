#pragma once

#include <string>
#include <string_view>

#include "common/failure.h"
#include "common/text_file.h"

// LZH (-lh5-) compression of whole texts, as stored in data files: a 4-byte little-endian
// length, then the bit stream.
namespace catalogue {

// A packed text that is not a valid stream: truncated, or with an impossible code table.
class LzhError : public common::Failure {
 public:
  using common::Failure::Failure;
};

// The most bytes a packed text may announce unless the caller allows more: a few bytes of stream can
// announce gigabytes, so a larger claim is refused before anything is unpacked.
inline constexpr size_t kMaxUnpackedSize = common::kMaxTextSize;

std::string CompressString(std::string_view text);

// What the stream bears out of a packed text.
struct Unpacked {
  std::string text;    // the announced length, or the bytes before the damage
  std::string damage;  // why the text is shorter than announced; empty for a whole stream
};

// Unpacks as far as the stream is whole: a stream cut short ends where its own bits run out (the
// zero bits that stand in for the missing ones decode nothing of the file's), a damaged block ends
// the text where it begins. Throws LzhError when the length header is missing, negative or above
// `limit`. Never reads or writes outside its buffers.
Unpacked UnpackString(std::string_view packed, size_t limit = kMaxUnpackedSize);
// The whole text; LzhError with the reason for any damage.
std::string DecompressString(std::string_view packed, size_t limit = kMaxUnpackedSize);

}  // namespace catalogue
