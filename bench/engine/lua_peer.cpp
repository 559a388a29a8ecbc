/*
 * Keeps one Lua state that allocates through Allocate, which tracks the bytes the state holds and
 * the most it has held. The chunk is compiled once and parked in the registry, and each Run pushes
 * it anew and times only lua_pcall in thread CPU seconds.
 */
#include "lua_peer.h"

#include <lua.hpp>

#include <cstdlib>
#include <stdexcept>

#include "cpu_clock.h"

// held_ and peak_ are declared before state_, so they are already zero when lua_newstate first
// calls Allocate.
LuaPeer::LuaPeer(const std::string& chunk) : state_(lua_newstate(&LuaPeer::Allocate, this)) {
  luaL_openlibs(state_);
  if (luaL_loadstring(state_, chunk.c_str()) != LUA_OK) throw std::runtime_error(lua_tostring(state_, -1));
  // luaL_ref pops the compiled function and stores it in the registry, which lets every Run push
  // the same function again without recompiling.
  chunk_ = luaL_ref(state_, LUA_REGISTRYINDEX);
}

LuaPeer::~LuaPeer() {
  lua_close(state_);
}

// Lua's own allocator, counting what the state holds.
void* LuaPeer::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
  LuaPeer& peer = *static_cast<LuaPeer*>(self);
  if (block) peer.held_ -= oldSize;
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  void* grown = std::realloc(block, newSize);
  // A failed realloc leaves the old block valid, so its size, subtracted above, is counted back
  // before Lua sees nullptr.
  if (!grown) {
    if (block) peer.held_ += oldSize;
    return nullptr;
  }
  peer.held_ += newSize;
  if (peer.held_ > peer.peak_) peer.peak_ = peer.held_;
  return grown;
}

double LuaPeer::Run() {
  lua_rawgeti(state_, LUA_REGISTRYINDEX, chunk_);
  const double start = ThreadSeconds();
  const int status = lua_pcall(state_, 0, 1, 0);
  const double took = ThreadSeconds() - start;
  if (status != LUA_OK) throw std::runtime_error(lua_tostring(state_, -1));
  result_ = lua_isnil(state_, -1) ? std::string() : luaL_tolstring(state_, -1, nullptr);
  lua_settop(state_, 0);
  return took;
}
