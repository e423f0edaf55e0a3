// An ldf interpreter for tests: standard libraries, mbase and mldf, and a
// line handler "recorder" that notes every line it is handed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ldf/ldf.h"
#include "luacxx/swigext_lua.h"
#include "swiglualdf/swl_ldf_open.h"

namespace ldftest {

// "iline:argc:tok|tok|..." per line handed to the recorder.
inline std::vector<std::string>& recorded() {
  static std::vector<std::string> lines;
  return lines;
}

inline int record_line(void*, int iline, int argc, char const** argv) {
  std::string s = std::to_string(iline) + ":" + std::to_string(argc) + ":";
  for (int i = 0; i < argc; ++i) s += (i ? "|" : "") + std::string(argv[i]);
  recorded().push_back(s);
  return 0;
}

// Reads three bytes, so that a longer block leaves its rest unread.
inline int read_three(void*, FILE* f) {
  char b[3];
  return fread(b, 1, 3, f) == 3 ? 0 : 1;
}

class LdfState : public ::testing::Test {
 protected:
  lua_State* L = nullptr;

  void SetUp() override {
    ldf_extend(swl_ldf_open, "mldf");
    recorded().clear();
    L = lua_open();
    ldf_openstdlibs(L);
    push_handler("recorder", new ldf_linehandler(record_line));
    push_binhandler("short_reader", new ldf_binhandler(read_three));
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
  }
  void push_handler(char const* global, ldf_linehandler* h) {
    _swigext_pushuserdata(L, new Ptr<ldf_linehandler>(h), PtrOfT("ldf_linehandler").c_str(), 1);
    lua_setglobal(L, global);
  }
  void push_binhandler(char const* global, ldf_binhandler* h) {
    _swigext_pushuserdata(L, new Ptr<ldf_binhandler>(h), PtrOfT("ldf_binhandler").c_str(), 1);
    lua_setglobal(L, global);
  }
  // The values left on the stack as text, joined by ",", then popped.
  std::string results() {
    std::string s;
    int const n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
      char const* t = lua_tostring(L, i);
      s += (i > 1 ? "," : "") + std::string(t ? t : luaL_typename(L, i));
    }
    lua_settop(L, 0);
    return s;
  }
  std::string joined() {
    std::string s;
    for (std::string const& l : recorded()) s += (s.empty() ? "" : "/") + l;
    return s;
  }
};

}  // namespace ldftest
