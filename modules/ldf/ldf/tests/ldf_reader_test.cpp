// The reader's state machine on small data files: chunks, data blocks,
// delimiters, comments, the end of the file inside a block, failing chunks.
#include <fstream>

#include "ldf_fixture.h"
#include "stdcxx/error.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

using ldftest::LdfState;

namespace {

std::string fixture(char const* name) { return vxtest::path("LDF_FIXTURES") + "/" + name; }

struct ReadCase {
  char const* file;
  int result;
  char const* values;    // what the chunks returned
  char const* lines;     // what the recorder was handed
  char const* messages;  // a part of the reports on standard output, or ""
};

void PrintTo(ReadCase const& c, std::ostream* os) { *os << c.file; }

class Reading : public LdfState, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(Reading, ResultValuesLinesAndReports) {
  ReadCase const& c = GetParam();
  testing::internal::CaptureStdout();
  int const r = ldf_dofile(L, fixture(c.file).c_str(), 0);
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r, c.result);
  EXPECT_EQ(results(), c.values);
  // Whatever the file held, the interpreter goes on with the next chunk.
  EXPECT_EQ(luaL_dostring(L, "return 'alive'"), 0);
  EXPECT_EQ(results(), "alive");
  EXPECT_EQ(joined(), c.lines);
  EXPECT_NE(out.find(c.messages), std::string::npos) << out;
  if (!*c.messages) {
    EXPECT_EQ(out, "");
  }
  // Every block's globals are cleared at its end.
  lua_getglobal(L, "_ldf_linehandler");
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
}

ReadCase const read_cases[] = {
    {"plain_chunk.ldf", 0, "2,two", "", ""},
    {"two_chunks.ldf", 0, "first,second", "", ""},
    // "1, 2;3" splits at the default delimiters; comment and blank lines are
    // no data lines; an empty delimiter hands whole lines, newline kept.
    {"text_block.ldf", 0, "after", "1:3:1|2|3/2:2:4|5/1:1:whole line, kept\n", ""},
    {"ends_in_block.ldf", 0, "", "1:2:a|b/2:1:c", ""},
    {"handler_one_block.ldf", 0, "lua again", "1:1:one", ""},
    {"chunk_error_line6.ldf", 2, "",  "",
     "chunk_error_line6.ldf: error detected in chunk starting after '$' at line  6."},
    {"syntax_error_line2.ldf", LUA_ERRSYNTAX, "", "", "after '$' at line  2."},
    {"foreign_handlers.ldf", 0, "lua", "", ""},
    {"long_lua_line.ldf", 0, "4096", "", ""},
    // Damaged and hostile blocks fail the read, never the process.
    {"short_bin.ldf", 2, "", "",
     "short_bin.ldf: the binary block after '$' at line  2 is longer than its array"},
    {"xdr_long.ldf", 2, "", "",
     "xdr_long.ldf: the binary block after '$' at line  3 is longer than its array"},
    {"xdr_short.ldf", 1, "", "",
     "xdr_short.ldf: the binary block after '$' at line  5 could not be read."},
    {"grow_rows.ldf", 1, "", "",
     "grow_rows.ldf: the data block ending at line 3005 is incomplete."},
};

INSTANTIATE_TEST_SUITE_P(Files, Reading, ::testing::ValuesIn(read_cases));

// A line handler that judges its first token: "quiet" is refused without
// a word, "loud" with a report, "note" is taken with a report.
int judge_line(void*, int, int argc, char const** argv) {
  std::string const t = argc ? argv[0] : "";
  if (t == "quiet") return 1;
  if (t == "loud") {
    ErrorMsg("probe", false, "'%s' is refused", argv[0]);
    return 1;
  }
  if (t == "note") ErrorMsg("probe", false, "\nnoted\n");
  return 0;
}

// What a handler says of a line is reported once, by the reader, as
// "<file>: line <n>: <cause>", with n the line of the file.
struct HandlerCase {
  char const* name;
  char const* preset;  // a chunk run before the read, or ""
  std::string text;
  int result;
  char const* report;  // after "<file>: "
};
void PrintTo(HandlerCase const& c, std::ostream* os) { *os << c.name; }

class HandlerReports : public LdfState, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerReports, NameTheFileAndTheLine) {
  HandlerCase const& c = GetParam();
  push_handler("judge", new ldf_linehandler(judge_line));
  ASSERT_EQ(luaL_dostring(L, c.preset), 0);
  vxtest::TempDir dir("ldf_judge");
  std::string const path = dir.write(std::string(c.name) + ".ldf", c.text);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ldf_dofile(L, path.c_str(), 0), c.result);
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(path + ": " + c.report), std::string::npos) << out;
  EXPECT_EQ(out.find("probe"), std::string::npos) << out;  // not shown on its own as well
  lua_settop(L, 0);
}

HandlerCase const handler_cases[] = {
    {"silent_refusal", "", "_ldf_linehandler = judge\n$\nok\n\nquiet\n$\n", 1,
     "line 5: refused by the block's handler"},
    {"reported_refusal", "", "_ldf_linehandler = judge\n$\nloud\n$\n", 1, "line 3: 'loud' is refused"},
    {"note_of_a_taken_line", "", "-- first\n_ldf_linehandler = judge\n$\nok\nnote\n$\n", 0,
     "line 5: noted\n"},
    // A block set before the read starts at the file's first line.
    {"preset_block", "_ldf_linehandler = judge", "ok\nloud\n", 1, "line 2: 'loud' is refused"},
    // Every line as the text readers take it: a byte-order mark is no part
    // of the first, a zero byte ends the read at its line.
    {"byte_order_mark", "", "\xEF\xBB\xBF_ldf_linehandler = judge\n$\nok\nloud\n$\n", 1,
     "line 4: 'loud' is refused"},
    {"zero_byte_in_a_chunk", "", std::string("x = 1\ny = 2\0\n$\n", 15), 2,
     "line 2: the line holds a zero byte; a text file holds none"},
    {"zero_byte_in_a_preset_block", "_ldf_linehandler = judge", std::string("ok\n\0loud\n", 9), 2,
     "line 2: the line holds a zero byte; a text file holds none"},
};

INSTANTIATE_TEST_SUITE_P(Lines, HandlerReports, ::testing::ValuesIn(handler_cases),
                         [](::testing::TestParamInfo<HandlerCase> const& i) { return std::string(i.param.name); });

TEST_F(LdfState, MissingFileGivesTwoAndNothingElse) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(ldf_dofile(L, "/nonexistent/file.ldf", 0), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(results(), "");
}

TEST_F(LdfState, ScriptDofileReturnsTheChunksValues) {
  std::string const code = "return dofile('" + fixture("plain_chunk.ldf") + "')";
  ASSERT_EQ(luaL_dostring(L, code.c_str()), 0);
  EXPECT_EQ(results(), "2,two");
  // A file that cannot be opened is an error that says why, never a
  // success with no values.
  ASSERT_NE(luaL_dostring(L, "return select('#', dofile('/nonexistent/x.ldf'))"), 0);
  EXPECT_EQ(results(), "cannot open /nonexistent/x.ldf: No such file or directory");
}

TEST_F(LdfState, PresetBinaryHandlerReadsFromTheOffset) {
  vxtest::TempDir dir("ldf_offset");
  std::string const path = dir.path() + "/bytes.bin";
  std::ofstream(path) << "0123456789";
  ASSERT_EQ(luaL_dostring(L, "_ldf_binhandler = short_reader"), 0);
  EXPECT_EQ(ldf_dofile(L, path.c_str(), 7), 0);  // "789": exactly three bytes
  ASSERT_EQ(luaL_dostring(L, "_ldf_binhandler = short_reader"), 0);
  EXPECT_EQ(ldf_dofile(L, path.c_str(), 8), 1);  // two bytes left
  EXPECT_EQ(results(), "");
}

// A pipe name runs its command only when a script names it directly.
TEST_F(LdfState, PipeNamesRunOnlyFromScripts) {
  vxtest::TempDir dir("ldf_pipe");
  std::string const marker = dir.path() + "/marker";
  std::string const name = "|touch " + marker;
  EXPECT_EQ(ldf_dofile(L, name.c_str(), 0), 2);
  EXPECT_FALSE(std::ifstream(marker).good());
  ASSERT_EQ(luaL_dostring(L, "return dofile(\"|printf 'return 6*7'\")"), 0);
  EXPECT_EQ(results(), "42");
}

// The growing block stops at its first refused line: the array keeps the
// rows it had then, not one more for every later line.
TEST_F(LdfState, AGrowingBlockStopsAtItsFirstRefusedLine) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(ldf_dofile(L, fixture("grow_rows.ldf").c_str(), 0), 1);
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("grow_rows.ldf: line 5: data block of DArray2, row 2: fewer values than the array has columns"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("row 3:"), std::string::npos) << out.substr(0, 2000);
  ASSERT_EQ(luaL_dostring(L, "return mbase.da2NRow(a), mbase.da2NCol(a)"), 0);
  EXPECT_EQ(results(), "2,100000");
}
}  // namespace

namespace {

// Typed results of scripts: the object of a binding userdata of the asked
// type, null with a line on standard error for anything else.
struct TypedCase {
  char const* code;
  bool found;
  char const* err;  // a part of standard error, or ""
};
void PrintTo(TypedCase const& c, std::ostream* os) { *os << c.code; }

class TypedResult : public LdfState, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedResult, ObjectOrMessage) {
  testing::internal::CaptureStderr();
  void* p = ldf_readstring(L, GetParam().code, "double_complex *");
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(p != nullptr, GetParam().found);
  EXPECT_NE(err.find(GetParam().err), std::string::npos) << err;
  EXPECT_EQ(ldf_readstring_state, nullptr);
  lua_settop(L, 0);
}

TypedCase const typed_cases[] = {
    {"return new_double_complex(1, 2)", true, ""},
    {"return 5", false, "Wrong return type in  return 5: should be double_complex *"},
    // another binding type is refused, not raised past the caller
    {"return mbase.da1Create(1)", false, "Wrong return type in  return mbase.da1Create(1)"},
    {"x = 1", false, "Missing return value in x = 1"},
    {"return nil", false, "Missing return value in return nil"},
};

INSTANTIATE_TEST_SUITE_P(Codes, TypedResult, ::testing::ValuesIn(typed_cases));

TEST_F(LdfState, RepositoryAccessors) {
  struct_ldfRepository r = {"tour", L};
  ASSERT_EQ(luaL_dostring(L, "pos = {x = 2.75, name = 'here'}"), 0);
  EXPECT_EQ(ldfGetDouble(&r, "pos.x"), 2.75);
  EXPECT_EQ(ldfGetInt(&r, "-pos.x"), -2);
  EXPECT_STREQ(ldfGetString(&r, "pos.name"), "here");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ldfGetDouble(&r, "pos.name .. '!'"), 0);
  EXPECT_EQ(ldfGetString(&r, "pos"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "error: unable to obtain number pos.name .. '!' from repository tour"
            "error: unable to obtain string pos from repository tour");
  ASSERT_EQ(luaL_dostring(L, "z = new_double_complex(3, 4)"), 0);
  EXPECT_NE(ldfGetObject(&r, "z", "double_complex*"), nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ldfGetObject(&r, "pos", "double_complex*"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "error: unable to obtain double_complex*  object pos from repository tour");
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
