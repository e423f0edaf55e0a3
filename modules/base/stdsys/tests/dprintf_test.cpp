#include "stdsys/dprintf.h"
#include "vxtest/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file name of this test process alone: tests run in parallel, and other
// builds may run them at the same time.
std::string scratch(const std::string& name) {
  static vxtest::TempDir dir("dprintf");
  return dir.file(name);
}

// Collects the output side of every channel; each test uses channel names
// of its own, since the table lives for the whole process.
class DprintfTest : public ::testing::Test {
 protected:
  std::string out;
  std::string protocol = scratch("protocol.txt");
  static void collect(void* h, const char* line) {
    *static_cast<std::string*>(h) += line;
  }
  void SetUp() override { dbgRedirectOutput(&out, &DprintfTest::collect); }
  // A channel variable as it stands before its first registration: the
  // table lives for the whole process, and tests run repeated in it.
  static int& fresh(const char* name, int& var, int value) {
    dbgForget(name);
    var = value;
    return var;
  }
  void TearDown() override {
    dbgRedirectOutput(nullptr, nullptr);
    dbgPrt(nullptr);
    dbgSet("dprintf", 0);
    unlink(protocol.c_str());
  }
};

TEST_F(DprintfTest, PrefixIsTheNameInTwelveColumns) {
  static int loader = 2, long_name = 2;
  dbgRegister("loader", &loader);
  dbgRegister("a-rather-long-name", &long_name);
  dbgDebug(loader);
  dbgPrintf0("x=%d\n", 3);
  dbgDebug(long_name);
  dbgPrintf0("y\n");
  dbgDebug(1);  // a positive value prints without prefix
  dbgPrintf0("plain\n");
  dbgDebug(0);
  dbgPrintf0("never\n");
  EXPECT_EQ(out, "      loader: x=3\na-rather-long-name: y\nplain\n");
  EXPECT_STREQ(dbgName(loader), "loader");
  EXPECT_EQ(dbgName(0), nullptr);
}

TEST_F(DprintfTest, RequestsBeforeRegistrationApplyWhenItRegisters) {
  dbgSet("dprintf", 2);  // show the notices
  static int on, off;
  fresh("req-on", on, 0);
  fresh("req-off", off, 1);
  dbgSet("req-on", 1);
  dbgSet("req-off", 0);
  dbgRegister("req-on", &on);
  dbgRegister("req-off", &off);
  EXPECT_LT(on, 0);
  EXPECT_EQ(off, 0);
  EXPECT_EQ(out,
            "     dprintf: dbg flag dprintf enabled\n"
            "     dprintf: dbg flag request req-on enabled\n"
            "     dprintf: dbg flag request req-off disabled\n"
            "     dprintf: dbg flag req-on registered\n"
            "     dprintf: dbg flag req-on enabled\n"
            "     dprintf: dbg flag req-off registered\n");
  EXPECT_STREQ(dbgEntryList[-on].name, "req-on");
  EXPECT_EQ(dbgEntryList[-on].mode, 3);
}

TEST_F(DprintfTest, EmptyNameRequestsNothing) {
  // The next new name takes the first free entry; a request for the empty
  // name must not be waiting there.
  dbgSet("", 1);
  dbgSet("", 0);
  dbgSet("", 1);
  static int next;
  fresh("after-empty-request", next, 0);
  dbgRegister("after-empty-request", &next);
  EXPECT_EQ(next, 0);
  for (int i = 1; i <= DBG_LISTSIZE && dbgEntryList[i].name[0]; ++i)
    EXPECT_STRNE(dbgEntryList[i].name, "") << i;
  dbgDebug(next);
  dbgPrintf0("never\n");
  EXPECT_EQ(out, "");
}

TEST_F(DprintfTest, DefaultValueChoosesTheOutputs) {
  struct Case {
    const char* name;
    int value;
    bool to_output, to_protocol;
  } cases[] = {{"mode-both", 1, true, true},
               {"mode-out", 2, true, false},
               {"mode-prt", 3, false, true}};
  static int flags[3];  // channels outlive the test
  for (const Case& c : cases) {
    out.clear();
    dbgPrt(protocol.c_str());
    int* flag = &flags[&c - cases];
    *flag = c.value;
    dbgRegister(c.name, flag);
    dbgDebug(*flag);
    dbgPrintf0("line\n");
    dbgPrt(nullptr);
    std::string expected = std::string(12 - std::string(c.name).size(), ' ') +
                           c.name + ": line\n";
    EXPECT_EQ(out, c.to_output ? expected : "") << c.name;
    EXPECT_EQ(slurp(protocol), c.to_protocol ? expected : "") << c.name;
  }
}

TEST_F(DprintfTest, InconsistentValuePrintsUnprefixedAfterANotice) {
  static int stale;
  fresh("stale", stale, 2);
  dbgRegister("stale", &stale);
  int index = -stale;
  dbgSet("stale", 0);  // the variable is 0 now; -index no longer matches
  struct Case {
    const char* what;
    int value;
  } cases[] = {{"index past the table", -(DBG_LISTSIZE + 1)},
               {"variable holds another value", -index}};
  for (const Case& c : cases) {
    out.clear();
    dbgDebug(c.value);
    dbgPrintf0("line\n");
    EXPECT_EQ(out, "dprintf-error: flag inconsistency\nline\n") << c.what;
    out.clear();
    EXPECT_EQ(dbgName(c.value), nullptr) << c.what;
    EXPECT_EQ(out, "dprintf-error: flag inconsistency\n") << c.what;
  }
}

TEST_F(DprintfTest, ProtocolFileWriteAndAppend) {
  static int prt;
  fresh("prt", prt, 3);
  dbgRegister("prt", &prt);
  auto line = [](const char* text) {
    dbgDebug(prt);
    dbgPrintf0("%s\n", text);
  };
  dbgPrt(protocol.c_str());
  line("one");
  dbgAPrt(protocol.c_str());
  line("two");
  dbgPrt(nullptr);
  line("nowhere");  // no protocol file open
  EXPECT_EQ(slurp(protocol), "         prt: one\n         prt: two\n");
  dbgPrt(protocol.c_str());  // writing starts the file afresh
  dbgPrt(nullptr);
  EXPECT_EQ(slurp(protocol), "");
  EXPECT_EQ(out, "");  // protocol-only channel
}

TEST_F(DprintfTest, NameLengthLimit) {
  static int ok = 2, refused = 2;
  std::string n47(47, 'n'), n48(48, 'm');
  dbgRegister(n47.c_str(), &ok);
  dbgRegister(n48.c_str(), &refused);
  EXPECT_LT(ok, 0);
  EXPECT_EQ(refused, 2);  // keeps its default, prints without prefix
  EXPECT_EQ(out,
            "dprintf-error: name too long, recompile with -DNAMELENGTH>=48\n"
            "dprintf-error: cannot register dbg flag " + n48 + "\n");
}

TEST_F(DprintfTest, LongLinesAreCut) {
  static int cut = 2;
  dbgRegister("cut", &cut);
  dbgDebug(cut);
  dbgPrintf0("%s", std::string(2000, 'x').c_str());
  EXPECT_EQ(out.size(), 1023u);
}

TEST_F(DprintfTest, BufferTextHasNoPrefix) {
  int len = 8;
  string_out_("abc\0xxxx", &len);
  int negative = -1;
  string_out_("def", &negative);
  EXPECT_EQ(out, "abc\ndef\n");
}

TEST_F(DprintfTest, ListShowsEveryChannel) {
  static int listed;
  fresh("listed", listed, 2);
  dbgRegister("listed", &listed);
  dbgList();
  EXPECT_EQ(out.rfind("          name st rq  str *flag      flag\n", 0), 0u);
  char line[200];
  std::snprintf(line, sizeof line, "        listed  1  0  0x01 %04d %p\n", listed,
                static_cast<void*>(&listed));
  EXPECT_NE(out.find(line), std::string::npos) << out;
}

TEST_F(DprintfTest, OutputFileAndUnopenableOutput) {
  dbgRedirectOutput(nullptr, nullptr);
  std::string path = scratch("out.txt");
  static int chan = 2;
  dbgRegister("outfile", &chan);
  dbgOut(path.c_str());
  dbgDebug(chan);
  dbgPrintf0("to the file\n");
  dbgAOut("/nonexistent-dir/x.txt");  // refused; the file stays current
  dbgDebug(chan);
  dbgPrintf0("still\n");
  dbgOut(nullptr);
  EXPECT_EQ(slurp(path),
            "     outfile: to the file\ndprintf-error: unable to open output file "
            "/nonexistent-dir/x.txt\n     outfile: still\n");
  unlink(path.c_str());
}

TEST_F(DprintfTest, ScratchProtocolMayBeOverwritten) {
  char start[4096];
  ASSERT_NE(getcwd(start, sizeof start), nullptr);
  std::string dir = scratch("dir");
  mkdir(dir.c_str(), 0755);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  { std::ofstream(".protocol") << "old"; }
  dbgSPrt(".protocol");
  dbgSPrt(nullptr);
  EXPECT_EQ(slurp(".protocol"), "");
  unlink(".protocol");
  ASSERT_EQ(chdir(start), 0);
  rmdir(dir.c_str());
}

// A protocol file refused (an existing file for dbgSPrt, one that cannot
// be opened) prints its message, leaves the file as it was and no protocol
// file open, and the process goes on.
struct RefusedProtocol {
  const char* name;
  void (*open)(const char*);
  const char* file;  // in the scratch directory; an existing file holds "keep"
  bool exists;
  const char* message;  // after the path
};

void PrintTo(RefusedProtocol const& c, std::ostream* os) { *os << c.name; }

RefusedProtocol const refused_protocols[] = {
    {"sprt_on_an_existing_file", dbgSPrt, "existing.txt", true,
     "\"already exists, please delete it, aborting ...\n"},
    {"prt_in_a_missing_directory", dbgPrt, "no-dir/p.txt", false, "\n"},
    {"aprt_in_a_missing_directory", dbgAPrt, "no-dir/p.txt", false, "\n"},
    {"sprt_in_a_missing_directory", dbgSPrt, "no-dir/p.txt", false, "\n"},
};

class RefusedProtocolTest : public DprintfTest, public ::testing::WithParamInterface<RefusedProtocol> {};

TEST_P(RefusedProtocolTest, IsReportedAndTheProcessGoesOn) {
  RefusedProtocol const& c = GetParam();
  static int rprt;
  fresh("rprt", rprt, 3);
  dbgRegister("rprt", &rprt);
  std::string const path = scratch(c.file);
  if (c.exists) std::ofstream(path) << "keep";
  dbgPrt(protocol.c_str());  // open before: closed by the refused call
  c.open(path.c_str());
  dbgDebug(rprt);
  dbgPrintf0("after\n");
  std::string const want = c.exists ? "dprintf-error: protocol file \"" + path + c.message
                                    : "dprintf-error: unable to open protocol file " + path + c.message;
  EXPECT_EQ(out, want);
  EXPECT_EQ(slurp(protocol), "");  // nothing reached the closed one
  struct stat st;
  if (c.exists) {
    EXPECT_EQ(slurp(path), "keep");
  } else {
    EXPECT_NE(stat(path.c_str(), &st), 0);
  }
  unlink(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedProtocolTest, ::testing::ValuesIn(refused_protocols),
                         [](::testing::TestParamInfo<RefusedProtocol> const& i) { return std::string(i.param.name); });

using DprintfDeathTest = DprintfTest;

TEST_F(DprintfDeathTest, FortranBufferError) {
  EXPECT_DEATH(
      {
        dbgRedirectOutput(nullptr, nullptr);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        int len = 3;
        string_out_("abcdef", &len);
      },
      "Fortran buffer length 3 exceeded");
}

}  // namespace
