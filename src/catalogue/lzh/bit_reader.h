#pragma once

#include <cstdint>
#include <string_view>

namespace catalogue::lzh {

// Reads bit fields, most significant bit first. Past the end it supplies zero bits, and keeps
// note so that a stream which needed them can be told apart from a whole one.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes)
      : next_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(next_ + bytes.size()) {}

  // Tops the window up to at least 56 bits: enough for one literal/length code, one distance
  // code and its extra bits.
  void Refill() {
    if (end_ - next_ >= 8) {
      uint64_t v = 0;
      for (int i = 0; i < 8; ++i) v = (v << 8) | next_[i];
      // Bits below the count are the same bytes again, so OR-ing them twice is harmless.
      window_ |= v >> count_;
      next_ += (63 - count_) >> 3;
      count_ |= 56;
      return;
    }
    while (count_ <= 56) {
      uint64_t byte = 0;
      if (next_ < end_)
        byte = *next_++;
      else
        ++phantom_bytes_;
      window_ |= byte << (56 - count_);
      count_ += 8;
    }
  }

  // The next 16 bits, without consuming them. Needs a Refill since the last 40 consumed bits.
  uint32_t Peek16() const { return static_cast<uint32_t>(window_ >> 48); }
  void Skip(int n) {
    window_ <<= n;
    count_ -= n;
  }
  // n in 1..16; reads without a prior Refill.
  uint32_t Get(int n) {
    if (count_ < n) Refill();
    const auto v = static_cast<uint32_t>(window_ >> (64 - n));
    Skip(n);
    return v;
  }

  // True when more bits were consumed than the input holds.
  bool Overrun() const { return phantom_bytes_ * 8 > static_cast<uint64_t>(count_); }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t window_ = 0;
  int count_ = 0;
  uint64_t phantom_bytes_ = 0;
};

}  // namespace catalogue::lzh
