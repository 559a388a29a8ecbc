#pragma once

#include <cstddef>
#include <string>

struct lua_State;

// A Lua 5.4 chunk compiled once and run as often as asked.
class LuaPeer {
 public:
  explicit LuaPeer(const std::string& chunk);
  ~LuaPeer();
  LuaPeer(const LuaPeer&) = delete;
  LuaPeer& operator=(const LuaPeer&) = delete;

  // Runs the chunk once; the CPU seconds it took, compilation excluded.
  double Run();
  // What the last run returned, as Lua's tostring gives it; empty when it returned nothing.
  const std::string& Result() const { return result_; }
  // The most bytes the state held since the last ResetPeak, and what it holds now.
  std::size_t PeakBytes() const { return peak_; }
  std::size_t HeldBytes() const { return held_; }
  void ResetPeak() { peak_ = held_; }

 private:
  static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);

  std::size_t held_ = 0;
  std::size_t peak_ = 0;
  lua_State* state_;
  int chunk_ = 0;
  std::string result_;
};
