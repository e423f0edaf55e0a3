// Settings readers and writers of the GL window and the scene's keys: kinds
// accepted, repairs written back, and which listeners hear the write-backs.
#include "report_helpers.h"
#include "wincxx/wglreadval.h"
#include "wincxx/wglscene.h"

#include <gtest/gtest.h>

namespace {

Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }

struct Fixture {
  LuaState L;
  Fixture() { L.luaopen(); }
  // The value passes through the global _r, which each call overwrites. tostring makes booleans
  // and nil readable as text as well.
  std::string str(const char* chunk) {
    L.Do(std::string("_r = tostring(") + chunk + ")");
    std::string s;
    LuaObjGet(s, L["_r"]);
    return s;
  }
};

struct ReadCase {
  const char* name;
  const char* stored;   // Lua expression in t.k
  const char* kind;     // "bool", "int", "double", "string"
  bool result;
  const char* value;    // the member afterwards, as text
  const char* in_table; // tostring(t.k) afterwards
};

void PrintTo(ReadCase const& c, std::ostream* os) { *os << c.name; }

class ReadValObj : public ::testing::TestWithParam<ReadCase> {};

// Each member starts with a value that differs from the stored one, so a kept member can be told
// from one that was read. The same value is what a repair writes into the table.
TEST_P(ReadValObj, AcceptsItsKindAndRepairsTheRest) {
  ReadCase const& c = GetParam();
  Fixture f;
  f.L.Do(std::string("t = {k = ") + c.stored + "}");
  std::string kind = c.kind, value;
  bool r = false;
  if (kind == "bool") {
    bool b = true;
    // The last argument asks for a blocked write-back, which the key's own listeners do not hear.
    r = readvalobj(b, f.L["t"]["k"], true);
    value = b ? "true" : "false";
  } else if (kind == "int") {
    int i = 7;
    r = readvalobj(i, f.L["t"]["k"], true);
    value = std::to_string(i);
  } else if (kind == "double") {
    double d = 0.5;
    r = readvalobj(d, f.L["t"]["k"], true);
    char buf[32];
    // With %g, 0.5 prints as "0.5", where std::to_string would give "0.500000".
    snprintf(buf, sizeof buf, "%g", d);
    value = buf;
  } else {
    std::string s = "old";
    r = readvalobj(s, f.L["t"]["k"], true);
    value = s;
  }
  EXPECT_EQ(r, c.result);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(f.str("t.k"), c.in_table);
}

// An accepted value is left alone in the table even when the member gets less of it: 1.9 is read
// as 1, truncated toward zero, and t.k stays 1.9. A refused value is replaced by the member's, so
// the bool case turns 1 into true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValObj,
    ::testing::Values(ReadCase{"bool_true", "false", "bool", true, "false", "false"},
                      ReadCase{"bool_refuses_1", "1", "bool", false, "true", "true"},
                      ReadCase{"bool_missing", "nil", "bool", false, "true", "true"},
                      ReadCase{"int_string", "'2'", "int", true, "2", "2"},
                      ReadCase{"int_truncates", "1.9", "int", true, "1", "1.9"},
                      ReadCase{"int_negative", "-1.9", "int", true, "-1", "-1.9"},
                      ReadCase{"int_table", "{}", "int", false, "7", "7"},
                      ReadCase{"double_word", "'x'", "double", false, "0.5", "0.5"},
                      ReadCase{"double_number", "2.25", "double", true, "2.25", "2.25"},
                      ReadCase{"string_number", "3", "string", true, "3", "3"},
                      ReadCase{"string_bool", "true", "string", false, "old", "old"}));

// Counts calls of a slot connected to a key path's signal.
struct Listener {
  // The slot holds the address of the neighbouring counter, so a Listener must stay where it was
  // built: a copy's slot would still count in the original.
  Counter c;
  Slot<Counter> slot{&c, &Counter::hit};
};

TEST(WriteBack, BlockedWritesSilenceOnlyTheKeyItself) {
  Fixture f;
  f.L.Do("t = {k = 1}");
  Listener key, table;
  f.L["t"]["k"].force_changed_signal()->connect(key.slot);
  f.L["t"].force_changed_signal()->connect(table.slot);
  bool b = true;
  // The number 1 is no bool, so true is written back. The block covers the key's signal but not
  // the table's, which fires once.
  readvalobj(b, f.L["t"]["k"], true);
  EXPECT_EQ(key.c.n, 0);
  EXPECT_EQ(table.c.n, 1);
  readvalobj(b, f.L["t"]["j"], false);
  // The earlier repair left a bool in t.k. A number has to go back in, or the next read would find
  // nothing to repair and emit nothing.
  f.L["t"]["k"] = N(1);
  readvalobj(b, f.L["t"]["k"], false);
  EXPECT_EQ(key.c.n, 2);  // the program's write and the emitting repair
  writeblockobj(f.L["t"]["k"], 4.5);
  EXPECT_EQ(key.c.n, 2);
  EXPECT_EQ(f.str("t.k"), "4.5");
  // A key that has no signal yet is simply written.
  writeblockobj(f.L["t"]["fresh"], 1.0);
  EXPECT_EQ(f.str("t.fresh"), "1");
}

TEST(WriteBack, VectorsAndMatricesAsNumberArrays) {
  Fixture f;
  f.L.Do("t = {v = {1, 2}, m = {1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}, short = {1,2,3}}");
  wGlVector3 v(7, 8, 9);
  // The third element is missing. The read fails as a whole and keeps v.x at 7, although the first
  // two elements were readable.
  EXPECT_FALSE(LuaObjGet(v, f.L["t"]["v"]));
  EXPECT_EQ(v.x, 7);
  EXPECT_FALSE(readvalobj(v, f.L["t"]["v"], true));
  EXPECT_EQ(f.str("t.v[1] .. ',' .. t.v[2] .. ',' .. t.v[3]"), "7,8,9");
  wGlMatrix4 m;
  ASSERT_TRUE(LuaObjGet(m, f.L["t"]["m"]));
  // A Lua array fills the matrix in storage order, so its second number lands in row 1, column 0.
  // The sixteen-number constructor would put it in row 0, column 1.
  EXPECT_EQ(m(1, 0), 2);
  EXPECT_EQ(m.el[1], 2);
  EXPECT_FALSE(LuaObjGet(m, f.L["t"]["short"]));
  EXPECT_EQ(m.el[15], 16);
  // An angle of 1 gives elements with long fractions, and these must come back bit for bit.
  m.rotz(1);
  writeblockobj(f.L["t"]["m"], m);
  wGlMatrix4 back;
  ASSERT_TRUE(LuaObjGet(back, f.L["t"]["m"]));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(back.el[k], m.el[k]);
}

TEST(SceneSettings, MissingKeysReceiveDefaultsAndAnyChangeRereadsAll) {
  Fixture f;
  f.L.Do("s = {aperture = 30, projection_multiview = 'x'}");
  // Construction already reads the table and fills it: aperture is kept, the word under
  // projection_multiview is replaced by 0 and the missing keys appear.
  wGlCamera c(1, LuaObjRef(f.L["s"]));
  EXPECT_EQ(c.aperture, 30);
  EXPECT_EQ(f.str("s.focal_length"), "2.5");
  EXPECT_EQ(f.str("s.eyesep_factor"), "0.05");
  EXPECT_EQ(f.str("s.center_z_shift"), "0");
  EXPECT_EQ(f.str("s.camera_pos_angle"), "50");
  EXPECT_EQ(f.str("s.projection_multiview"), "0");
  c.view_n = 0;
  f.L["s"]["projection_multiview"] = N(3);
  EXPECT_EQ(c.multiview_n(), 3);
  c.calc_scene(1, false, 1029);
  c.calc_scene(1, false, 1029);
  EXPECT_EQ(c.multiview_i(), 2);
  // Changing an unrelated key re-reads the settings and also sets the multiview position, advanced
  // to 2 by the two calc_scene calls, back to 0.
  f.L["s"]["focal_length"] = N(4);
  EXPECT_EQ(c.focal_length, 4);
  EXPECT_EQ(c.multiview_i(), 0);
  // reset restores the members but does not write to the table, so the two differ from here on.
  c.reset();
  EXPECT_EQ(c.focal_length, 2.5);
  EXPECT_EQ(f.str("s.focal_length"), "4");
}

}  // namespace
