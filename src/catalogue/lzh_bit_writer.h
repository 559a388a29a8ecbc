#pragma once

#include <cstdint>
#include <string>

namespace catalogue::lzh {

// Appends bit fields, most significant bit first, to a byte string.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}

  // Writes the low `count` bits of `value` (count 0..16).
  void Put(int count, uint32_t value) {
    pending_ = (pending_ << count) | (value & ((1u << count) - 1));
    pending_bits_ += count;
    while (pending_bits_ >= 8) {
      pending_bits_ -= 8;
      out_.push_back(static_cast<char>(pending_ >> pending_bits_));
    }
  }

  // Pushes out the last partial byte as ar002 does: seven zero bits, whatever stays behind is dropped.
  void Finish() {
    Put(7, 0);
    pending_bits_ = 0;
  }

 private:
  std::string& out_;
  uint32_t pending_ = 0;
  int pending_bits_ = 0;
};

}  // namespace catalogue::lzh
