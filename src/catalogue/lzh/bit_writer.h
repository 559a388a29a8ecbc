#pragma once

#include <cstdint>
#include <string>

namespace catalogue::lzh {

// Appends bit fields, most significant bit first, to a byte string. Bits gather in a wide
// register and leave four bytes at a time.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}

  // Writes the low `count` bits of `value` (count 0..16).
  void Put(int count, uint32_t value) {
    pending_ = (pending_ << count) | (value & ((1u << count) - 1));
    pending_bits_ += count;
    if (pending_bits_ >= 32) {
      pending_bits_ -= 32;
      const auto word = static_cast<uint32_t>(pending_ >> pending_bits_);
      const char bytes[] = {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
                            static_cast<char>(word >> 8), static_cast<char>(word)};
      out_.append(bytes, sizeof bytes);
    }
  }

  // Pushes out the last partial byte as ar002 does: seven zero bits, whatever stays behind is dropped.
  void Finish() {
    Put(7, 0);
    for (; pending_bits_ >= 8; pending_bits_ -= 8)
      out_.push_back(static_cast<char>(pending_ >> (pending_bits_ - 8)));
    pending_bits_ = 0;
  }

 private:
  std::string& out_;
  uint64_t pending_ = 0;
  int pending_bits_ = 0;
};

}  // namespace catalogue::lzh
