/*
 * Writes one Huffman block from what BlockWriter buffered and counted: the symbol count, the
 * lengths of the code-length code, the literal/length lengths run-length coded through that code,
 * the distance code's lengths, then every buffered symbol. A code with a single symbol is written
 * as a zero count followed by that symbol. WriteBlock clears both frequency tables at its end so
 * the next block counts from zero.
 */
#include "catalogue/lzh/block_writer.h"

#include <algorithm>

#include "catalogue/lzh/huffman.h"

namespace catalogue::lzh {
namespace {

// Lengths are counted up to the last non-zero one; trailing zeros are implied.
int WrittenLengthCount(const std::vector<uint8_t>& lengths) {
  int n = static_cast<int>(lengths.size());
  while (n > 0 && lengths[n - 1] == 0) --n;
  return n;
}

// How the literal/length code lengths will be run-length coded: frequencies over the
// code-length alphabet.
std::vector<uint16_t> LengthCodeFrequencies(const std::vector<uint8_t>& lengths) {
  std::vector<uint16_t> freq(kLengthCodeAlphabet, 0);
  const int n = WrittenLengthCount(lengths);
  for (int i = 0; i < n;) {
    const int len = lengths[i++];
    if (len != 0) {
      // A non-zero length L is symbol L + 2, because symbols 0 to 2 stand for runs of zeros.
      ++freq[len + 2];
      continue;
    }
    int zeros = 1;
    while (i < n && lengths[i] == 0) ++i, ++zeros;
    // These counts must follow WriteLiteralLengths exactly, or that writer would need codes the
    // built code lacks. A run of 19 is a symbol 0 for one zero, then a symbol 1 with count 15 for
    // 15 + 3 = 18 more.
    if (zeros <= 2) {
      freq[0] = static_cast<uint16_t>(freq[0] + zeros);
    } else if (zeros <= 18) {
      ++freq[1];
    } else if (zeros == 19) {
      ++freq[0];
      ++freq[1];
    } else {
      ++freq[2];
    }
  }
  return freq;
}

void WriteCodeLengths(BitWriter& bits, const std::vector<uint8_t>& lengths, int count_bits,
                      int skip_position) {
  const int n = WrittenLengthCount(lengths);
  bits.Put(count_bits, n);
  for (int i = 0; i < n;) {
    const int len = lengths[i++];
    // Lengths up to 6 fit the 3 bits; length 9 goes out as the 6 bits 111110.
    if (len <= 6)
      bits.Put(3, len);
    else
      bits.Put(len - 3, (1u << (len - 3)) - 2);  // 7, then one more 1 bit per step, then 0
    // After the length at skip_position, a 2-bit count skips the zero lengths up to position 6:
    // with skip_position 3 and lengths 3 to 5 zero, it writes 3 and moves i to 6. A skip_position
    // of -1 never matches.
    if (i == skip_position) {
      while (i < 6 && lengths[i] == 0) ++i;
      bits.Put(2, (i - skip_position) & 3);
    }
  }
}

}  // namespace

void BlockWriter::WriteLengthCodeLengths(const HuffmanCode& code) {
  // A single-symbol code is written as count 0, then the symbol in the same field width.
  if (code.IsSingleSymbol()) {
    bits_.Put(kLengthCodeCountBits, 0);
    bits_.Put(kLengthCodeCountBits, code.root);
  } else {
    WriteCodeLengths(bits_, code.lengths, kLengthCodeCountBits, kLengthCodeSkipPosition);
  }
}

void BlockWriter::WriteLiteralLengths(const HuffmanCode& literals, const HuffmanCode& length_code) {
  // Writes the codeword of one run-length symbol in the code built from LengthCodeFrequencies over
  // these same lengths.
  const auto put = [&](int symbol) { bits_.Put(length_code.lengths[symbol], length_code.codes[symbol]); };
  const std::vector<uint8_t>& lengths = literals.lengths;
  const int n = WrittenLengthCount(lengths);
  bits_.Put(kLiteralCountBits, n);
  for (int i = 0; i < n;) {
    const int len = lengths[i++];
    if (len != 0) {
      put(len + 2);
      continue;
    }
    int zeros = 1;
    while (i < n && lengths[i] == 0) ++i, ++zeros;
    if (zeros <= 2) {
      for (int k = 0; k < zeros; ++k) put(0);
    } else if (zeros <= 18) {
      put(1);
      bits_.Put(4, zeros - 3);
    } else if (zeros == 19) {
      put(0);
      put(1);
      bits_.Put(4, 15);
    } else {
      put(2);
      bits_.Put(kLiteralCountBits, zeros - 20);
    }
  }
}

void BlockWriter::WriteDistanceLengths(const HuffmanCode& code) {
  if (code.IsSingleSymbol()) {
    bits_.Put(kDistanceCountBits, 0);
    bits_.Put(kDistanceCountBits, code.root);
  } else {
    WriteCodeLengths(bits_, code.lengths, kDistanceCountBits, -1);
  }
}

void BlockWriter::WriteSymbols(uint32_t count, const HuffmanCode& literals, const HuffmanCode& distances) {
  int at = 0;
  unsigned flags = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Each group of eight symbols starts with its flag byte; after each left shift, the high bit
    // marks whether the current symbol is a match.
    if (i % 8 == 0)
      flags = symbols_[at++];
    else
      flags <<= 1;
    if ((flags & 0x80) == 0) {
      const int c = symbols_[at++];
      bits_.Put(literals.lengths[c], literals.codes[c]);
      continue;
    }
    const int c = symbols_[at++] + 256;
    bits_.Put(literals.lengths[c], literals.codes[c]);
    const unsigned v = (symbols_[at] << 8) | symbols_[at + 1];
    at += 2;
    // Writes the bit length p of the distance value through the distance code, then the p - 1 bits
    // below its top bit: value 13 (1101) has p 4 and writes 101, and the values 0 and 1 write no
    // extra bits.
    const int p = BitLength(v);
    bits_.Put(distances.lengths[p], distances.codes[p]);
    if (p > 1) bits_.Put(p - 1, v);
  }
}

void BlockWriter::WriteBlock() {
  const HuffmanCode literals = MakeHuffmanCode(literal_freq_);
  // literals.total is also the number of buffered symbols that WriteSymbols walks.
  bits_.Put(kBlockSizeBits, literals.total);
  // With one literal/length symbol, the length code goes out as single symbol 0 and the literal
  // code as that one symbol.
  if (literals.IsSingleSymbol()) {
    bits_.Put(kLengthCodeCountBits, 0);
    bits_.Put(kLengthCodeCountBits, 0);
    bits_.Put(kLiteralCountBits, 0);
    bits_.Put(kLiteralCountBits, literals.root);
  } else {
    const HuffmanCode length_code = MakeHuffmanCode(LengthCodeFrequencies(literals.lengths));
    WriteLengthCodeLengths(length_code);
    WriteLiteralLengths(literals, length_code);
  }
  const HuffmanCode distances = MakeHuffmanCode(distance_freq_);
  WriteDistanceLengths(distances);
  WriteSymbols(literals.total, literals, distances);
  std::fill(literal_freq_.begin(), literal_freq_.end(), 0);
  std::fill(distance_freq_.begin(), distance_freq_.end(), 0);
}

}  // namespace catalogue::lzh
