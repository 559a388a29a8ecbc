/*
 * Buffers literals and matches in groups: a flag byte, then up to eight entries, each one byte for
 * a literal or three bytes for a match (length symbol minus 256, distance value high byte, low
 * byte), with the group's flag bit set for each match. Frequencies for both codes are counted as
 * symbols arrive. When a new group would start past the buffer limit, or on Flush, WriteBlock
 * builds the codes from these counts and writes the buffered symbols.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/lzh/bit_writer.h"
#include "catalogue/lzh/format.h"
#include "catalogue/lzh/huffman.h"

namespace catalogue::lzh {

// Collects literals and matches in ar002's buffer layout and writes them as Huffman blocks.
class BlockWriter {
 public:
  explicit BlockWriter(BitWriter& bits)
      : bits_(bits),
        symbols_(kSymbolBufferSize),
        literal_freq_(kLiteralAlphabet, 0),
        distance_freq_(kDistanceAlphabet, 0) {}

  void Literal(uint8_t byte) {
    StartSymbol();
    symbols_[used_++] = byte;
    ++literal_freq_[byte];
  }

  // Sets this symbol's bit in its group's flag byte before storing the three match bytes; the
  // distance frequency is counted by the bit length of the value.
  void Match(int length, unsigned distance_value) {
    StartSymbol();
    const int symbol = length + kLengthBias;
    symbols_[flags_at_] = static_cast<uint8_t>(symbols_[flags_at_] | flag_);
    symbols_[used_++] = static_cast<uint8_t>(symbol - 256);
    symbols_[used_++] = static_cast<uint8_t>(distance_value >> 8);
    symbols_[used_++] = static_cast<uint8_t>(distance_value);
    ++literal_freq_[symbol];
    ++distance_freq_[BitLength(distance_value)];
  }

  // WriteBlock is called only here and from StartSymbol, so symbols buffered since the last block
  // reach the output only through Flush.
  void Flush() { WriteBlock(); }

 private:
  static constexpr int kSymbolBufferSize = 16384;
  // A group of eight symbols takes at most 1 + 8 * 3 bytes; a new group starts only below this.
  static constexpr int kSymbolBufferLimit = kSymbolBufferSize - 3 * 8;

  // flag_ moves down one bit per symbol; when it shifts to 0, at the first symbol and after every
  // eighth, a new flag byte is opened, first writing a block if the buffer has passed its limit.
  void StartSymbol() {
    flag_ >>= 1;
    if (flag_ != 0) return;
    flag_ = 0x80;
    if (used_ >= kSymbolBufferLimit) {
      WriteBlock();
      used_ = 0;
    }
    flags_at_ = used_++;
    symbols_[flags_at_] = 0;
  }

  void WriteBlock();
  void WriteLengthCodeLengths(const HuffmanCode& code);
  void WriteLiteralLengths(const HuffmanCode& literals, const HuffmanCode& length_code);
  void WriteDistanceLengths(const HuffmanCode& code);
  void WriteSymbols(uint32_t count, const HuffmanCode& literals, const HuffmanCode& distances);

  BitWriter& bits_;
  std::vector<uint8_t> symbols_;
  std::vector<uint16_t> literal_freq_;
  std::vector<uint16_t> distance_freq_;
  int used_ = 0;
  int flags_at_ = 0;
  unsigned flag_ = 0;
};

}  // namespace catalogue::lzh
