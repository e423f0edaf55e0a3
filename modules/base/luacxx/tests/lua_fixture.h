// A fresh interpreter with the standard libraries, and a check that every
// test leaves its stack where it found it.
#pragma once

#include <gtest/gtest.h>

#include "luacxx/luacxx.h"

class LuaFixture : public ::testing::Test {
protected:
  LuaState S;
  int top0 = 0;
  void SetUp() override {
    S.luaopen();
    top0 = lua_gettop(S.L());
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(S.L()), top0) << "stack slots left behind"; }
  void run(const char* code) { ASSERT_EQ(luacxx_dostring(S.L(), code), 0); }
  double num(const char* expr) {
    std::string code = std::string("return ") + expr;
    LuaList r = S.Do(code);
    double d = -12345;
    if (r.size() > 0) LuaObjGet(d, LuaObj(r[1]));
    return d;
  }
};

// Keeps "luacxx" reports from ending the process for the life of a scope.
struct IgnoreLuacxx {
  IgnoreLuacxx() { ErrorMsgIgnore("luacxx"); }
  ~IgnoreLuacxx() { ErrorMsgIgnore(nullptr); }
};
