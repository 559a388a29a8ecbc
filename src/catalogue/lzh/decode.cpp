#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "catalogue/lzh/bit_reader.h"
#include "catalogue/lzh/codec.h"
#include "catalogue/lzh/decode_table.h"
#include "catalogue/lzh/format.h"

namespace catalogue {
namespace {

using namespace lzh;

[[noreturn]] void Damaged(const char* what) {
  throw LzhError(std::string("Packed text is damaged: ") + what + ".");
}

// One call's decoding state: the bit window and the three code tables of the current block.
class BlockReader {
 public:
  explicit BlockReader(std::string_view stream)
      : bits_(stream),
        literals_(kLiteralTableBits),
        distances_(kSmallTableBits),
        length_code_(kSmallTableBits) {}

  BitReader& bits() { return bits_; }

  // Literal (below 256) or match length symbol; reads the next block header when one is due.
  int NextSymbol() {
    if (block_left_ == 0) ReadBlockHeader();
    --block_left_;
    bits_.Refill();
    return literals_.Decode(bits_);
  }

  // The distance value of a match: how far back, minus one.
  unsigned NextDistanceValue() {
    const int p = distances_.Decode(bits_);
    if (p <= 1) return static_cast<unsigned>(p);
    return (1u << (p - 1)) + bits_.Get(p - 1);
  }

 private:
  // First-level lookup widths: nearly every code is resolved by one lookup.
  static constexpr int kLiteralTableBits = 12;
  static constexpr int kSmallTableBits = 8;

  void ReadBlockHeader() {
    // A block size of 0 wraps to 65536 symbols, as in ar002's 16-bit counter.
    block_left_ = bits_.Get(kBlockSizeBits);
    if (block_left_ == 0) block_left_ = 1u << kBlockSizeBits;
    ReadSmallCodeLengths(length_code_, kLengthCodeAlphabet, kLengthCodeCountBits, kLengthCodeSkipPosition);
    ReadLiteralLengths();
    ReadSmallCodeLengths(distances_, kDistanceAlphabet, kDistanceCountBits, -1);
    if (bits_.Overrun()) Damaged("the stream ends inside a block header");
  }

  int ReadSingleSymbol(int field_bits, int alphabet) {
    const int symbol = static_cast<int>(bits_.Get(field_bits));
    if (symbol >= alphabet) Damaged("a code names a symbol outside its alphabet");
    return symbol;
  }

  // 3 bits; 7 continues in unary: each further 1 bit adds one.
  int ReadOneLength() {
    int len = static_cast<int>(bits_.Get(3));
    if (len < 7) return len;
    while (bits_.Get(1) == 1)
      if (++len > kMaxCodeLength) Damaged("a code length exceeds 16");
    return len;
  }

  void ReadSmallCodeLengths(DecodeTable& table, int alphabet, int field_bits, int skip_position) {
    const int n = static_cast<int>(bits_.Get(field_bits));
    if (n == 0) {
      table.SetSingleSymbol(ReadSingleSymbol(field_bits, alphabet));
      return;
    }
    if (n > alphabet) Damaged("more code lengths than symbols");
    std::array<uint8_t, kLengthCodeAlphabet> lengths{};
    for (int i = 0; i < n;) {
      lengths[i++] = static_cast<uint8_t>(ReadOneLength());
      if (i == skip_position) i += static_cast<int>(bits_.Get(2));
    }
    if (!table.Build(std::span(lengths.data(), alphabet))) Damaged("a code table is incomplete");
  }

  void ReadLiteralLengths() {
    const int n = static_cast<int>(bits_.Get(kLiteralCountBits));
    if (n == 0) {
      literals_.SetSingleSymbol(ReadSingleSymbol(kLiteralCountBits, kLiteralAlphabet));
      return;
    }
    if (n > kLiteralAlphabet) Damaged("more code lengths than symbols");
    std::array<uint8_t, kLiteralAlphabet> lengths{};
    for (int i = 0; i < n;) {
      bits_.Refill();
      const int t = length_code_.Decode(bits_);
      if (t > 2) {
        lengths[i++] = static_cast<uint8_t>(t - 2);
        continue;
      }
      const int zeros = t == 0   ? 1
                        : t == 1 ? static_cast<int>(bits_.Get(4)) + 3
                                 : static_cast<int>(bits_.Get(9)) + 20;
      if (zeros > kLiteralAlphabet - i) Damaged("a run of zero lengths passes the alphabet");
      i += zeros;
    }
    if (!literals_.Build(lengths)) Damaged("a code table is incomplete");
  }

  BitReader bits_;
  DecodeTable literals_;
  DecodeTable distances_;
  DecodeTable length_code_;
  uint32_t block_left_ = 0;
};

int32_t GetLength(std::string_view packed) {
  uint32_t v = 0;
  for (int i = kContainerHeaderSize - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(packed[i]);
  return static_cast<int32_t>(v);
}

// Copies a match. A source that overlaps the target repeats the `back` bytes before it, so the
// copy doubles what it has already written instead of going byte by byte.
void CopyMatch(char* to, size_t back, size_t count) {
  const char* from = to - back;
  if (back >= count) {
    std::memcpy(to, from, count);
    return;
  }
  if (back == 1) {
    std::memset(to, *from, count);
    return;
  }
  std::memcpy(to, from, back);
  for (size_t done = back; done < count;) {
    const size_t n = std::min(done, count - done);
    std::memcpy(to + done, to, n);
    done += n;
  }
}

// Decodes symbols into `out` until the announced length, the end of the input or a damaged block.
// Leaves in `at` how much is whole and returns why it stopped short (empty when it did not).
std::string DecodeSymbols(BlockReader& reader, size_t length, std::string& out, size_t& at) {
  try {
    while (at < length) {
      if (out.size() - at < static_cast<size_t>(kMaxMatch)) out.resize(std::min(length, 2 * out.size()));
      const int symbol = reader.NextSymbol();
      size_t count = 1;
      if (symbol < 256) {
        out[at] = static_cast<char>(symbol);
      } else {
        const size_t back = reader.NextDistanceValue() + 1;
        if (back > at) Damaged("a match reaches before the start of the text");
        count = std::min<size_t>(symbol - kLengthBias, length - at);
        CopyMatch(out.data() + at, back, count);
      }
      // A symbol that needed bits from beyond the input is not the stream's own.
      if (reader.bits().Overrun()) break;
      at += count;
    }
  } catch (const LzhError& damage) {
    if (!reader.bits().Overrun()) return damage.what();
  }
  if (at == length) return {};
  return "Packed text is damaged: it ends after " + std::to_string(at) + " of the " + std::to_string(length) +
         " bytes it announces.";
}

}  // namespace

Unpacked UnpackString(std::string_view packed, size_t limit) {
  if (packed.size() < kContainerHeaderSize) throw LzhError("Packed text is damaged: no length header.");
  const int32_t declared = GetLength(packed);
  if (declared < 0) Damaged("negative length");
  const size_t length = static_cast<size_t>(declared);
  if (length > limit) {
    throw LzhError("Packed text announces " + std::to_string(length) + " bytes, more than the limit of " +
                   std::to_string(limit) + ".");
  }
  BlockReader reader(packed.substr(kContainerHeaderSize));
  Unpacked result;
  // The length is only a claim until the stream bears it out, so the buffer grows as it fills.
  result.text.resize(std::min(length, std::max<size_t>(packed.size() * 8, 1 << 16)));
  size_t at = 0;
  result.damage = DecodeSymbols(reader, length, result.text, at);
  result.text.resize(at);
  return result;
}

std::string DecompressString(std::string_view packed, size_t limit) {
  Unpacked unpacked = UnpackString(packed, limit);
  if (!unpacked.damage.empty()) throw LzhError(unpacked.damage);
  return std::move(unpacked.text);
}

}  // namespace catalogue
