#pragma once

#include <string>
#include <string_view>

#include "common/failure.h"

// LZH (-lh5-) compression of whole texts, as stored in data files: a 4-byte little-endian
// length, then the bit stream.
namespace catalogue {

// A packed text that is not a valid stream: truncated, or with an impossible code table.
class LzhError : public common::Failure {
 public:
  using common::Failure::Failure;
};

std::string CompressString(std::string_view text);
// Throws LzhError on damaged input; never reads or writes outside its buffers.
std::string DecompressString(std::string_view packed);

}  // namespace catalogue
