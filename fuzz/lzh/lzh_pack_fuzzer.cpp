#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/lzh/dictionary.h"
#include "catalogue/lzh/pack.h"
#include "lzh/reference_dictionary.h"

namespace {

// Copies of the text up to `size` bytes, each with one byte changed, so that a short input
// reaches window moves, far matches and long near matches.
std::string Stretched(const std::string& text, size_t size) {
  std::string out;
  for (size_t copy = 0; out.size() < size; ++copy) {
    std::string next = text;
    next[(copy * 31) % next.size()] = static_cast<char>(copy);
    out += next;
  }
  return out;
}

}  // namespace

// Packs each input with the dictionary and with the reference it must answer like; the first
// byte chooses whether the rest is packed as it is or stretched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 1) text = Stretched(text, 20000 + data[0] * 200u);
  using catalogue::lzh::Pack;
  if (Pack<catalogue::lzh::Dictionary>(text) != Pack<catalogue::lzh::ReferenceDictionary>(text)) std::abort();
  return 0;
}
