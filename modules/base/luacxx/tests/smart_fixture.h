// Step-data directories in scratch space: listings, the address file read back
// by an independent interpreter, and stored objects with counted handles.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "counter.h"
#include "lua_fixture.h"
#include "luacxx/smartdata.h"
#include "vxtest/tempdir.h"

// The names in a directory, sorted and joined by blanks; "-" when it is missing.
inline std::string listing(std::string const& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return "-";
  std::vector<std::string> names;
  for (auto const& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  std::string out;
  for (auto const& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// Runs a Lua file in a fresh interpreter and returns the text of `expr`.
inline std::string lua_eval_file(std::string const& file, std::string const& expr) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return "missing";
  LuaState s;
  s.luaopen();
  if (luacxx_dofile(s.L(), file.c_str()) != 0) return "unreadable";
  LuaList r = s.Do("return " + expr);
  std::string out;
  if (r.size() > 0) LuaObjGet(out, LuaObj(r[1]));
  return out;
}

// The allocation as the address file holds it.
inline std::string sdi_summary(std::string const& dir) {
  return lua_eval_file(dir + "/smart.sdi",
                       "(function() local function l(t) local o = {} "
                       "for _, v in ipairs(t or {}) do o[#o + 1] = tostring(v) end "
                       "return table.concat(o, ',') end "
                       "return 'new=' .. tostring(sdf_new_addr) .. ' alloc={' .. l(sdf_alloc_addrs) .. "
                       "'} free={' .. l(sdf_free_addrs) .. '}' end)()");
}

inline void touch(std::string const& file) { std::ofstream(file) << "data"; }

// An object stored in a step-data directory; handles to it share its count.
struct Stored {
  int id;
  explicit Stored(int i) : id(i) {}
};

inline PtrBase* handle(Ptr<Stored> const& p) { return new Ptr<Stored>(p); }

// The inode of a file: a file replaced by a complete new one gets a new one,
// so an unchanged inode shows that nothing was written.
inline ino_t inode(std::string const& file) {
  struct stat st;
  return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Reports as the handlers see them.
struct Reports {
  std::vector<std::string> wheres, msgs;
  ErrorHandler<Reports> h{this, &Reports::on_handler};
  void on_handler(ErrorMsg& m) {
    wheres.push_back(m.where);
    msgs.push_back(m.msg ? m.msg : "");
  }
};
