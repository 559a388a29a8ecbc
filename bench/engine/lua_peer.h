#pragma once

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

 private:
  lua_State* state_;
  int chunk_ = 0;
};
