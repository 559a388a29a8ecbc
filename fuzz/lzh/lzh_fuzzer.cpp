#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/lzh/codec.h"

namespace {

uint32_t AnnouncedLength(std::string_view bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[i]);
  return v;
}

}  // namespace

// The first byte picks the check, so that the cheap unpacking runs get most of the time: any
// bytes either are refused at once (a bad header, a length above the unpacker's limit) or unpack
// to the announced length, or to less with the damage named; any text packs and unpacks to itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 4 != 0) {
    try {
      const catalogue::Unpacked unpacked = catalogue::UnpackString(bytes);
      const bool whole = unpacked.text.size() == AnnouncedLength(bytes);
      if (whole != unpacked.damage.empty()) std::abort();
    } catch (const catalogue::LzhError&) {
    }
    return 0;
  }
  if (catalogue::DecompressString(catalogue::CompressString(bytes)) != bytes) std::abort();
  return 0;
}
