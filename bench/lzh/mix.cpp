/*
 * Builds the benchmark input once, on the first call to Mix, from a Mersenne Twister with a fixed
 * seed, so every run sees the same bytes. Prose comes first, then catalogue records that reuse the
 * prose generator for their descriptions, then binary data. The text generators overshoot and are
 * cut back to their exact size, which can split the last word or record.
 */
#include "mix.h"

#include <cstdint>
#include <iterator>
#include <random>

namespace lzh_bench {
namespace {

constexpr size_t kMegabyte = 1 << 20;

std::string ProseText(size_t n, std::mt19937& rng) {
  static const char* const kWords[] = {"the",     "program", "keeps",    "a",      "catalogue", "of",
                                       "links",   "and",     "searches", "it",     "offline",   "with",
                                       "records", "dated",   "version",  "update", "download",  "free"};
  std::string s;
  while (s.size() < n) {
    s += kWords[rng() % std::size(kWords)];
    // About one word in eleven ends a sentence with a full stop and a newline.
    s += rng() % 11 == 0 ? ".\n" : " ";
  }
  s.resize(n);
  return s;
}

// Records as the data file lays them out: fields ended by 0x01, the date split by 0x02.
std::string CatalogueText(size_t n, std::mt19937& rng) {
  static const char* const kTypes[] = {"Freeware", "Shareware", "Demo", "Open source"};
  static const char* const kHosts[] = {"http://www.example.com/", "ftp://ftp.mirror.net/pub/",
                                       "https://download.site.org/files/"};
  std::string s;
  for (int record = 0; s.size() < n; ++record) {
    s += "Tool " + std::to_string(rng() % 100000) + "\x01";
    s += ProseText(20 + rng() % 60, rng) + "\x01";
    s += std::string(kTypes[rng() % std::size(kTypes)]) + "\x01";
    s += std::string(kHosts[rng() % std::size(kHosts)]) + "pkg" + std::to_string(record) + ".zip\x01";
    s += std::to_string(1998 + rng() % 10) + "\x02" + std::to_string(1 + rng() % 12) + "\x02" +
         std::to_string(1 + rng() % 28) + "\x02\x01";
  }
  s.resize(n);
  return s;
}

// Half noise, half small structured values, like an executable's mix of code and tables.
std::string BinaryData(size_t n, std::mt19937& rng) {
  std::string s(n, '\0');
  // The data alternates in 4096-byte blocks. Even blocks hold raw random bytes, while odd blocks
  // are zero except every eighth byte, which gets 0 to 15; for example, i = 4096 gets rng() % 16
  // and i = 4097 gets 0. rng advances for every byte in either kind of block.
  for (size_t i = 0; i < n; ++i)
    s[i] = static_cast<char>((i / 4096) % 2 == 0 ? rng() : (rng() % 16) * (i % 8 == 0));
  return s;
}

}  // namespace

const std::string& Mix() {
  static const std::string mix = [] {
    std::mt19937 rng(2026);
    return ProseText(2 * kMegabyte, rng) + CatalogueText(2 * kMegabyte, rng) + BinaryData(kMegabyte, rng);
  }();
  return mix;
}

}  // namespace lzh_bench
