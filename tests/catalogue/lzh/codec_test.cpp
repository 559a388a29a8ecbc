/*
 * Tests the LZH codec from several sides. Packing must reproduce shared reference files byte for
 * byte, and round trips cover samples shaped to reach block, window and code-length limits. The
 * Huffman builder must cap code lengths at 16, and hand-made bit streams probe the decoder's
 * format. Damaged or cut streams must raise LzhError, while the lenient UnpackString returns a
 * true prefix of the text plus a damage note. A packed stream is a 4-byte little-endian length
 * followed by bit fields written most significant bit first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/lzh/bit_writer.h"
#include "catalogue/lzh/codec.h"
#include "catalogue/lzh/huffman.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Bytes taken by the length in front of the bit stream. Inputs shorter than this carry no length,
// so the prefix test starts here.
constexpr size_t kContainerHeader = 4;

// Reference pairs live under the directory named by the LUMAREST_TESTDATA macro: name.in holds a
// text and name.lz its packed form.
const fs::path kVectorDir = fs::path(LUMAREST_TESTDATA) / "lzh";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each ".in" stem becomes one case. Sorting gives a fixed case order, since directory_iterator
// order is unspecified.
std::vector<std::string> VectorNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kVectorDir))
    if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReferenceVector : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceVector, CompressesToTheReferenceBytes) {
  const std::string text = ReadFile(kVectorDir / (GetParam() + ".in"));
  const std::string packed = ReadFile(kVectorDir / (GetParam() + ".lz"));
  EXPECT_TRUE(CompressString(text) == packed);
}

TEST_P(ReferenceVector, DecompressesToTheOriginal) {
  const std::string text = ReadFile(kVectorDir / (GetParam() + ".in"));
  const std::string packed = ReadFile(kVectorDir / (GetParam() + ".lz"));
  EXPECT_TRUE(DecompressString(packed) == text);
}

// The stem is used as the test name, so stems must be valid gtest name characters.
INSTANTIATE_TEST_SUITE_P(Shared, ReferenceVector, ::testing::ValuesIn(VectorNames()),
                         [](const auto& info) { return info.param; });

// For empty text, four zero length bytes are followed by seven zero bytes of stream, 11 bytes in
// all. Decoding those 11 bytes gives the empty text back.
TEST(Lzh, EmptyTextIsLengthZeroAndSevenZeroBytes) {
  EXPECT_EQ(CompressString(""), std::string(11, '\0'));
  EXPECT_EQ(DecompressString(std::string(11, '\0')), "");
}

// Round trips over data shaped to reach the block, window and code-length limits.
struct Sample {
  const char* name;
  std::function<std::string()> make;
};
void PrintTo(const Sample& sample, std::ostream* out) {
  *out << sample.name;
}

// Values fall in 0 to alphabet-1, and a given seed always gives the same bytes.
std::string RandomBytes(size_t n, unsigned seed, int alphabet = 256) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() % alphabet);
  return s;
}

std::string Words(size_t n, unsigned seed) {
  static const char* const kWords[] = {"download", "link", "setup", "http://", "free", "tool",    "1.2.3",
                                       "editor",   "zip",  "~",     "\x01",    "win",  "Lumarest"};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) {
    s += kWords[rng() % std::size(kWords)];
    s += rng() % 7 == 0 ? '\n' : ' ';
    // About one word in 500 adds a byte from 0x80 to 0xFF.
    if (rng() % 500 == 0) s += static_cast<char>(0x80 + rng() % 128);  // rare bytes get long codes
  }
  s.resize(n);
  return s;
}

std::string Periodic(size_t n, size_t period) {
  // The unit is seeded by its own length, so each period always repeats the same bytes.
  const std::string unit = RandomBytes(period, static_cast<unsigned>(period));
  std::string s;
  while (s.size() < n) s += unit;
  s.resize(n);
  return s;
}

const Sample kSamples[] = {
    {"one_zero_byte", [] { return std::string(1, '\0'); }},
    {"two_bytes", [] { return std::string("ab"); }},
    {"all_byte_values",
     [] {
       std::string s;
       for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
       return s;
     }},
    {"long_run", [] { return std::string(100000, 'x'); }},
    // Matches whose source overlaps their target by a few bytes.
    {"short_periods",
     [] { return Periodic(5000, 2) + Periodic(5000, 3) + Periodic(5000, 7) + Periodic(5000, 100); }},
    {"run_of_257", [] { return std::string(257, '\xff'); }},
    {"random_binary_many_blocks", [] { return RandomBytes(70000, 1); }},
    {"four_letter_alphabet", [] { return RandomBytes(60000, 2, 4); }},
    {"words", [] { return Words(300000, 3); }},
    {"period_at_window_edge", [] { return Periodic(50000, 8191); }},
    {"period_of_window", [] { return Periodic(50000, 8192); }},
    {"period_past_window", [] { return Periodic(50000, 8193); }},
    {"text_then_binary", [] { return Words(20000, 4) + RandomBytes(20000, 5) + Words(20000, 4); }},
};

class RoundTrip : public ::testing::TestWithParam<Sample> {};

TEST_P(RoundTrip, GivesTheTextBack) {
  const std::string text = GetParam().make();
  const std::string packed = CompressString(text);
  EXPECT_TRUE(DecompressString(packed) == text);
}

INSTANTIATE_TEST_SUITE_P(Varied, RoundTrip, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lzh, CodeLengthsStayWithin16AndFillTheCodeSpace) {
  // Fibonacci frequencies make the deepest possible tree, far past 16 levels.
  std::vector<uint16_t> freq(510, 0);
  // Symbols 0, 20, ..., 420 get the Fibonacci terms 1, 1, 2, ..., 17711. The largest value
  // computed, 46368, still fits in uint16_t.
  uint16_t a = 1, b = 1;
  for (int s = 0; s < 22; ++s) {
    freq[s * 20] = a;
    const uint16_t next = static_cast<uint16_t>(a + b);
    a = b;
    b = next;
  }
  const lzh::HuffmanCode code = lzh::MakeHuffmanCode(freq);
  uint32_t space = 0;
  for (size_t s = 0; s < freq.size(); ++s) {
    EXPECT_EQ(code.lengths[s] != 0, freq[s] != 0) << s;
    EXPECT_LE(code.lengths[s], 16) << s;
    // A length-L code uses 2^(16-L) of 65536 slots. A sum of exactly 65536 means the code is
    // complete, with no gaps and no overlap.
    if (code.lengths[s] != 0) space += 1u << (16 - code.lengths[s]);
  }
  EXPECT_EQ(space, 1u << 16);
}

// Hand-made streams: a container header, then bit fields.
class Stream {
 public:
  explicit Stream(int32_t length) {
    // Writes the length little-endian. For -1 that gives four 0xFF bytes.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>(length >> shift));
  }
  Stream(const Stream&) = delete;  // the writer points into bytes_
  Stream& operator=(const Stream&) = delete;
  Stream& Put(int count, uint32_t value) {
    bits_.Put(count, value);
    return *this;
  }
  // The "0, then the one symbol" form of a code.
  Stream& Single(int field_bits, int symbol) { return Put(field_bits, 0).Put(field_bits, symbol); }
  // A code-length code of "zero run of 20 or more" and "length 1", one bit each.
  Stream& TwoRunLengthCode() { return Put(5, 4).Put(3, 0).Put(3, 0).Put(3, 1).Put(2, 0).Put(3, 1); }
  // A block whose literal/length code holds 'A' (bit 0) and the length-5 match (bit 1), and
  // whose every distance value is 1 (two bytes back).
  Stream& TwoSymbolBlock(int block_size) {
    // The first 16-bit field is the block's symbol count.
    Put(16, block_size).TwoRunLengthCode();
    // Reads 259 literal/length code lengths. A zero run of 45+20=65 clears symbols 0 to 64, and
    // 'A' (65) gets length 1. A run of 172+20=192 then clears 66 to 257, and symbol 258, the
    // length-5 match, gets length 1.
    Put(9, 259).Put(1, 0).Put(9, 65 - 20).Put(1, 1).Put(1, 0).Put(9, 192 - 20).Put(1, 1);
    return Single(4, 1);
  }
  std::string Done() {
    bits_.Finish();
    return bytes_;
  }

 private:
  std::string bytes_;
  lzh::BitWriter bits_{bytes_};
};

TEST(Lzh, DecodesAHandMadeStream) {
  // The three symbols decode as bits 0, 0, 1: 'A', 'A', then a 5-byte match from two bytes back.
  // The match copies over its own output and yields seven 'A's, matching the declared 7.
  EXPECT_EQ(DecompressString(Stream(7).TwoSymbolBlock(3).Put(1, 0).Put(1, 0).Put(1, 1).Done()), "AAAAAAA");
  // A match running past the declared length is cut there.
  EXPECT_EQ(DecompressString(Stream(4).TwoSymbolBlock(3).Put(1, 0).Put(1, 0).Put(1, 1).Done()), "AAAA");
}

struct Damage {
  const char* name;
  std::function<std::string()> make;
  const char* reason;  // part of the error text
};
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// Each stream breaks exactly one decoder check. The reason string is a fragment of that check's
// error text, although IsRejected checks only the exception type.
const Damage kDamages[] = {
    {"no_length_header", [] { return std::string("\x05\x00", 2); }, "no length header"},
    {"negative_length", [] { return Stream(-1).TwoSymbolBlock(3).Done(); }, "negative length"},
    {"incomplete_length_code", [] { return Stream(1).Put(16, 1).Put(5, 2).Put(3, 1).Put(3, 2).Done(); },
     "incomplete"},
    {"all_zero_length_code", [] { return Stream(1).Put(16, 1).Put(5, 3).Put(9, 0).Put(2, 0).Done(); },
     "incomplete"},
    {"incomplete_literal_code",
     [] {
       // Gives 66 lengths, of which only 'A' (65) has a nonzero length, namely 1. A single one-bit
       // code fills half the code space, so the code is incomplete.
       return Stream(1)
           .Put(16, 1)
           .TwoRunLengthCode()
           .Put(9, 66)
           .Put(1, 0)
           .Put(9, 65 - 20)
           .Put(1, 1)
           .Single(4, 1)
           .Done();
     },
     "incomplete"},
    {"too_many_length_code_lengths",
     [] { return Stream(1).Put(16, 1).Put(5, 20).Put(16, 0).Put(16, 0).Done(); },
     "more code lengths than symbols"},
    {"too_many_literal_lengths", [] { return Stream(1).Put(16, 1).Single(5, 3).Put(9, 511).Done(); },
     "more code lengths than symbols"},
    {"too_many_distance_lengths",
     [] { return Stream(1).Put(16, 1).Single(5, 0).Single(9, 65).Put(4, 15).Put(16, 0).Done(); },
     "more code lengths than symbols"},
    {"length_above_16",
     [] { return Stream(1).Put(16, 1).Put(5, 1).Put(3, 7).Put(10, 0x3ff).Put(1, 0).Done(); }, "exceeds 16"},
    {"zero_run_past_alphabet",
     [] { return Stream(1).Put(16, 1).Single(5, 2).Put(9, 510).Put(9, 491).Done(); }, "passes the alphabet"},
    {"length_code_symbol_outside", [] { return Stream(1).Put(16, 1).Single(5, 19).Done(); }, "outside"},
    {"literal_symbol_outside",
     [] { return Stream(1).Put(16, 1).Single(5, 0).Single(9, 510).Single(4, 0).Done(); }, "outside"},
    {"distance_symbol_outside",
     [] { return Stream(1).Put(16, 1).Single(5, 0).Single(9, 65).Single(4, 14).Done(); }, "outside"},
    {"match_before_start", [] { return Stream(7).TwoSymbolBlock(3).Put(1, 0).Put(1, 1).Put(1, 0).Done(); },
     "before the start"},
    {"stream_ends_early", [] { return Stream(8).TwoSymbolBlock(3).Put(1, 0).Put(1, 0).Put(1, 1).Done(); },
     "ends inside a block header"},
};

class DamagedStream : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStream, IsRejected) {
  // Only the LzhError type is checked, not the reason text.
  EXPECT_THROW(DecompressString(GetParam().make()), LzhError);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedStream, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lzh, EveryTruncationIsRejected) {
  const std::string packed = CompressString(Words(3000, 6));
  // Every proper prefix must throw, including the empty one and those shorter than the length
  // header.
  for (size_t keep = 0; keep < packed.size(); ++keep)
    EXPECT_THROW(DecompressString(packed.substr(0, keep)), LzhError) << keep;
}

// Unpacking a stream cut short gives the text its own bits bear out: a true beginning of the text.
TEST(Lzh, TruncatedStreamUnpacksToABeginningOfTheText) {
  const std::string text = Words(3000, 6);
  const std::string packed = CompressString(text);
  size_t longest = 0;
  // Starts at the header size, since shorter inputs carry no length to unpack against.
  for (size_t keep = kContainerHeader; keep < packed.size(); ++keep) {
    // UnpackString reports damage in its result instead of throwing, returning whatever text the
    // surviving bits decode to.
    const Unpacked unpacked = UnpackString(packed.substr(0, keep));
    EXPECT_EQ(text.compare(0, unpacked.text.size(), unpacked.text), 0) << keep;
    EXPECT_LT(unpacked.text.size(), text.size()) << keep;
    EXPECT_THAT(unpacked.damage, HasSubstr("it ends after " + std::to_string(unpacked.text.size()))) << keep;
    EXPECT_GE(unpacked.text.size(), longest) << "more input never gives less text";
    longest = unpacked.text.size();
  }
  // Over all cuts, the longest recovery must exceed 90% of the text, so a cut near the end loses
  // little.
  EXPECT_GT(longest, text.size() * 9 / 10);
}

// The stream ends with the text: a length one byte too large finds only padding after it.
TEST(Lzh, LengthOneByteTooLargeUnpacksTheWholeText) {
  const std::string text = Words(500, 3);
  std::string packed = CompressString(text);
  // Adds one to the low length byte. For the 500-byte text the length is 0x1F4, and it becomes
  // 0x1F5, or 501.
  packed[0] = static_cast<char>(packed[0] + 1);
  const Unpacked unpacked = UnpackString(packed);
  EXPECT_EQ(unpacked.text, text);
  EXPECT_FALSE(unpacked.damage.empty());
  EXPECT_THROW(DecompressString(packed), LzhError);
}

// A length above the limit is refused before anything is unpacked or allocated.
TEST(Lzh, LengthAboveTheLimitIsRefusedAtOnce) {
  const std::string text(100, 'a');
  std::string packed = CompressString(text);
  // The second argument is a size limit: a length of exactly 100 passes, and 99 is refused.
  EXPECT_EQ(UnpackString(packed, 100).text, text);
  EXPECT_THROW(UnpackString(packed, 99), LzhError);
  // Read little-endian, the header is 0x7FFFFFFF, which is 2147483647, the largest positive
  // int32_t. It is checked against the default limit before any work is done.
  packed.replace(0, 4, "\xFF\xFF\xFF\x7F");
  try {
    UnpackString(packed);
    FAIL();
  } catch (const LzhError& refused) {
    EXPECT_STREQ(refused.what(), "Packed text announces 2147483647 bytes, more than the limit of 67108864.");
  }
}

TEST(Lzh, FlippedBitsGiveAnErrorOrTextOfTheDeclaredLength) {
  const std::string text = Words(200, 7);
  const std::string packed = CompressString(text);
  for (size_t bit = 0; bit < packed.size() * 8; ++bit) {
    std::string damaged = packed;
    // Flips one bit at a time, most significant first within each byte, across both the header and
    // the body.
    damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (0x80 >> bit % 8));
    try {
      const std::string out = DecompressString(damaged);
      uint32_t declared = 0;
      // Rebuilds the declared length from the damaged header, so a flip inside the header changes
      // the size expected.
      for (int i = 3; i >= 0; --i) declared = (declared << 8) | static_cast<uint8_t>(damaged[i]);
      // A stream that is accepted must yield exactly its declared length. Throwing LzhError is the
      // only other outcome allowed.
      EXPECT_EQ(out.size(), declared) << bit;
    } catch (const LzhError&) {
    }
  }
}

}  // namespace
}  // namespace catalogue
