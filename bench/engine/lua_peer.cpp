#include "lua_peer.h"

#include <lua.hpp>

#include <stdexcept>

#include "cpu_clock.h"

LuaPeer::LuaPeer(const std::string& chunk) : state_(luaL_newstate()) {
  luaL_openlibs(state_);
  if (luaL_loadstring(state_, chunk.c_str()) != LUA_OK) throw std::runtime_error(lua_tostring(state_, -1));
  chunk_ = luaL_ref(state_, LUA_REGISTRYINDEX);
}

LuaPeer::~LuaPeer() {
  lua_close(state_);
}

double LuaPeer::Run() {
  lua_rawgeti(state_, LUA_REGISTRYINDEX, chunk_);
  const double start = ThreadSeconds();
  const int status = lua_pcall(state_, 0, 0, 0);
  const double took = ThreadSeconds() - start;
  if (status != LUA_OK) throw std::runtime_error(lua_tostring(state_, -1));
  return took;
}
