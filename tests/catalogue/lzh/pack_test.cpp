#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "catalogue/lzh/bit_writer.h"
#include "catalogue/lzh/codec.h"
#include "catalogue/lzh/dictionary.h"
#include "catalogue/lzh/pack.h"
#include "reference_dictionary.h"

namespace catalogue::lzh {
namespace {

// Texts built from pieces that steer the match finder into its corners: long and near matches,
// runs around the longest match, distances around the window size, noise and small alphabets.
class VariedText {
 public:
  explicit VariedText(unsigned seed) : rng_(seed) {}

  std::string Make(size_t size) {
    while (text_.size() < size) {
      switch (Below(6)) {
        case 0:
          AddNoise();
          break;
        case 1:
          AddWords();
          break;
        case 2:
          AddRun();
          break;
        case 3:
          AddEditedCopy();
          break;
        case 4:
          AddPeriodic();
          break;
        default:
          AddRecord();
          break;
      }
    }
    text_.resize(size);
    return text_;
  }

 private:
  size_t Below(size_t n) { return rng_() % n; }
  char Byte(size_t alphabet = 256) { return static_cast<char>(Below(alphabet)); }

  // A length near one of the sizes the packer treats specially, or any up to `most`.
  size_t Length(size_t most) {
    static const size_t kEdges[] = {3, 4, 255, 256, 257, 258, 8191, 8192, 8193};
    return Below(2) == 0 ? kEdges[Below(std::size(kEdges))] : 1 + Below(most);
  }

  void AddNoise() {
    const size_t alphabet = Below(2) == 0 ? 256 : 2 + Below(6);
    for (size_t n = Length(3000); n > 0; --n) text_ += Byte(alphabet);
  }

  void AddWords() {
    static const char* const kWords[] = {"download", "http://www.", ".com/", "setup", "free", "1.2.3",
                                         "\x01",     "\x02",        "zip",   "~",     "tool", "Lumarest"};
    for (size_t n = Below(400); n > 0; --n) text_ += std::string(kWords[Below(std::size(kWords))]) + " ";
  }

  void AddRun() { text_.append(Length(20000), Byte()); }

  // An earlier stretch again, perhaps from beyond the window, with a few bytes changed.
  void AddEditedCopy() {
    if (text_.empty()) return;
    const size_t from = text_.size() - 1 - Below(std::min<size_t>(text_.size(), 9000));
    std::string copy = text_.substr(from, Length(2000));
    for (size_t edits = Below(4); edits > 0 && !copy.empty(); --edits) copy[Below(copy.size())] = Byte();
    text_ += copy;
  }

  void AddPeriodic() {
    std::string unit;
    for (size_t n = Length(300); n > 0; --n) unit += Byte();
    for (size_t n = 1 + Below(40); n > 0; --n) text_ += unit;
  }

  void AddRecord() {
    text_ += "Tool " + std::to_string(Below(100000)) + "\x01http://example.com/pkg" +
             std::to_string(Below(5000)) + ".zip\x01" + std::to_string(1998 + Below(10)) + "\x02" +
             std::to_string(1 + Below(12)) + "\x01";
  }

  std::mt19937 rng_;
  std::string text_;
};

// The dictionary is made fast but must answer as the one first written does: every packed byte
// depends on which match it reports. Sizes run past several window moves and symbol blocks.
TEST(LzhPack, DictionaryPacksLikeTheReference) {
  for (unsigned seed = 0; seed < 16; ++seed) {
    const std::string text = VariedText(seed).Make(seed % 4 == 0 ? 600000 : 1000 + seed * 20000);
    EXPECT_TRUE(Pack<Dictionary>(text) == Pack<ReferenceDictionary>(text)) << "seed " << seed;
  }
}

TEST(LzhPack, PacksWhatCompressStringPacks) {
  const std::string text = VariedText(99).Make(50000);
  EXPECT_EQ(Pack<Dictionary>(text), CompressString(text));
}

// The writer gathers bits in a register; a bit at a time is the plain model it must match.
TEST(LzhPack, BitWriterMatchesBitByBitPacking) {
  std::mt19937 rng(5);
  std::string packed;
  BitWriter writer(packed);
  std::vector<bool> bits;
  for (int field = 0; field < 20000; ++field) {
    const int count = static_cast<int>(rng() % 17);
    const auto value = static_cast<uint32_t>(rng());
    writer.Put(count, value);
    for (int i = count - 1; i >= 0; --i) bits.push_back(((value >> i) & 1) != 0);
  }
  writer.Finish();
  for (int i = 0; i < 7; ++i) bits.push_back(false);
  std::string expected(bits.size() / 8, '\0');
  for (size_t i = 0; i < expected.size() * 8; ++i)
    if (bits[i]) expected[i / 8] = static_cast<char>(expected[i / 8] | (0x80 >> (i % 8)));
  EXPECT_TRUE(packed == expected);
}

}  // namespace
}  // namespace catalogue::lzh
