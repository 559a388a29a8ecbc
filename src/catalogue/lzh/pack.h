#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/lzh/bit_writer.h"
#include "catalogue/lzh/block_writer.h"
#include "catalogue/lzh/codec.h"
#include "catalogue/lzh/format.h"

// The packer's one loop, over any match finder that answers as the dictionary does, so that
// another finder can be checked against it byte for byte.
namespace catalogue::lzh {

template <class MatchFinder>
std::string Pack(std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw LzhError("Text too long to compress.");
  std::string out;
  out.reserve(kContainerHeaderSize + text.size() / 2 + 16);
  const auto length = static_cast<uint32_t>(text.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(length >> shift));
  BitWriter bits(out);
  BlockWriter blocks(bits);
  const auto dict = std::make_unique<MatchFinder>(text);  // most of a megabyte: not for the stack

  // Lazy parsing: a match is taken only if the match one byte later is not longer.
  dict->ClampMatchToInput();
  while (dict->remainder() > 0) {
    const int last_length = dict->match_length();
    const int last_position = dict->match_position();
    dict->Advance();
    dict->ClampMatchToInput();
    if (dict->match_length() > last_length || last_length < kMinMatch) {
      blocks.Literal(dict->PreviousByte());
      continue;
    }
    blocks.Match(last_length, (dict->position() - last_position - 2) & (kDictionarySize - 1));
    dict->Advance(last_length - 1);
    dict->ClampMatchToInput();
  }
  blocks.Flush();
  bits.Finish();
  return out;
}

}  // namespace catalogue::lzh
