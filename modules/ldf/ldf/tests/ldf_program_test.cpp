// bin/ldf run as a program: options, the arg table, LUA_INIT, the prompt
// with plain input and on a terminal, array files, the interrupt key in a
// loop script, and the mbase tour.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

namespace {

struct Outcome {
  int status;
  std::string out;  // standard output and standard error together
};

// Runs a shell command line (test-only: the lines are the tests' own).
Outcome run(std::string const& cmd) {
  Outcome r{-1, ""};
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int const st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string const ldf = vxtest::path("LDF_PROGRAM");

struct ProgramCase {
  char const* name;
  char const* command;  // "%s" stands for the program, "%f" for the fixtures' folder
  int status;
  char const* output;   // a part of the output
};
void PrintTo(ProgramCase const& c, std::ostream* os) { *os << c.name; }

class Program : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(Program, StatusAndOutput) {
  ProgramCase const& c = GetParam();
  std::string cmd = c.command;
  for (size_t at; (at = cmd.find("%s")) != std::string::npos;) cmd.replace(at, 2, ldf);
  std::string const fixtures = vxtest::path("LDF_FIXTURES");
  for (size_t at; (at = cmd.find("%f")) != std::string::npos;) cmd.replace(at, 2, fixtures);
  Outcome const r = run("export LIBEDIT=/nonexistent; " + cmd);
  EXPECT_EQ(r.status, c.status) << r.out;
  EXPECT_NE(r.out.find(c.output), std::string::npos) << r.out;
}

ProgramCase const program_cases[] = {
    {"complex", "%s -e \"print(zabs(new_double_complex(3,4)))\"", 0, "5+0i\n"},
    {"complex_text", "%s -e \"print(double_complex___tostring(new_double_complex(1.5,-2)))\"", 0,
     "1.5+-2i\n"},
    {"e_joined", "%s -e'print(6*7)'", 0, "42\n"},
    {"e_missing", "%s -e", 1, "usage: "},
    {"dashdash_more", "%s --x", 1, "Available options are:"},
    {"unknown_option", "%s -q", 1, "-l name  load and run library `name'"},
    {"deprecated", "%s -c -e 'print(1)'", 0, "option `-c' is deprecated"},
    {"e_failure", "%s -e 'error(\"boom\")'", 1, "boom"},
    {"stdin_file", "printf 'print(\"from stdin\")' | %s -", 0, "from stdin"},
    {"luainit_text", "LUA_INIT='print(\"init ran\")' %s -e 'print(1)'", 0, "init ran"},
    {"prompt_continuation", "printf 'x=\\n1+2\\n=x\\n' | %s -i", 0, ">> > 3\n"},
    {"prompt_error_goes_on", "printf 'error(\"bad\")\\n=1\\n' | %s -i", 0, "bad"},
    {"prompt_no_args", "printf '=2+2\\n' | %s", 0, "4\n"},
    // require gives each module the interpreter opened, as the program's does.
    {"require_opened_modules",
     "%s -e 'print(require(\"mgridio\") == mgridio, require(\"mgrid\") == mgrid, require(\"mbase\") == mbase)'", 0,
     "true\ttrue\ttrue\n"},
    // A userdata that is not the binding's is an argument error, caught.
    {"foreign_userdata_argument", "%s -e 'print(pcall(mbase.da2NRow, io.stdout))'", 0,
     "false\tError in da2NRow (arg 1)"},
    {"disown_foreign_userdata",
     "%s -e 'local h = mldf.arrayldf_linehandler(mbase.da1Create(0))"
     " print(pcall(h.__disown, io.stdout)) print(pcall(h.__disown)) print(\"alive\")'", 0,
     "false\t__disown: argument 1 is no object of the bindings (and the only one)\n"
     "false\t__disown: argument 1 is no object of the bindings (and the only one)\nalive\n"},
    // A statement longer than 255 characters is one statement.
    {"prompt_long_line",
     "printf '=\"%0300d\"..\"end\"\\n' 0 | %s -i", 0, "0000000end\n"},
    // Damaged and hostile data files fail their read; the session goes on.
    {"xdr_long", "cd %f && %s reader.lua xdr_long.ldf", 0, "session still alive after xdr_long.ldf"},
    {"xdr_short", "cd %f && %s reader.lua xdr_short.ldf", 0, "session still alive after xdr_short.ldf"},
    {"grow_rows", "cd %f && %s reader.lua grow_rows.ldf", 0, "session still alive after grow_rows.ldf"},
    // A refused block is told to the script: nil and the reason.
    {"xdr_short_result", "cd %f && %s -e 'print(dofile(\"xdr_short.ldf\"))'", 0,
     "nil\tdofile: xdr_short.ldf: the binary block after '$' at line 5 could not be read\n"},
    {"grow_rows_result", "cd %f && %s -e 'print(select(\"#\", dofile(\"grow_rows.ldf\")), (select(2, dofile(\"grow_rows.ldf\"))))'", 0,
     "2\tdofile: grow_rows.ldf: the data block ending at line"},
    // A file size limit fails the write with its reason; the program goes on.
    {"file_size_limit",
     "d=$(mktemp -d) && (cd \"$d\" && ulimit -f 1 && %s -e 'local f = io.open(\"big\", \"w\") "
     "print(f:write(string.rep(\"x\", 8192))) f:close() print(\"alive\")'); s=$?; rm -rf \"$d\"; exit $s", 0,
     "nil\tFile too large\t27\nalive\n"},
    {"xdr_long_prompt", "cd %f && printf 'dofile(\"xdr_long.ldf\")\\n=6*7\\n' | %s -i", 0,
     "is longer than its array"},
    {"xdr_short_prompt", "cd %f && printf 'dofile(\"xdr_short.ldf\")\\n=6*7\\n' | %s -i", 0, "42\n"},
    // A script that cannot be run is named with the reason.
    {"script_missing", "%s /nonexistent/script.lua", 1, "cannot open /nonexistent/script.lua: No such file or directory\n"},
    {"script_folder", "cd %f && %s .", 1, "cannot open .: Is a directory\n"},
    // A folder gives no chunk: nil and the reason, never its read error as
    // a value.
    {"dofile_folder", "cd %f && %s -e 'print(pcall(dofile, \".\"))'", 0,
     "true\tnil\tdofile: .: cannot be read: Is a directory\n"},
    // A name cut at a NUL byte would be another file.
    {"dofile_name_with_nul",
     "cd %f && %s -e 'print(pcall(dofile, \"plain_chunk.ldf\\0.bak\")) print(\"alive\")'", 0,
     "false\tdofile: the file name holds a NUL byte\nalive\n"},
    // An offset no file position holds is the calling script's error.
    {"dofile_offset_past_range",
     "cd %f && %s -e 'local ok, e = pcall(dofile, \"plain_chunk.ldf\", 1e300)"
     " print(ok, e:match(\"plain_chunk.ldf: offset %S+ is outside the file offsets\"), \"alive\")'",
     0, "false\tplain_chunk.ldf: offset 1.0000000000000001e+300 is outside the file offsets\talive\n"},
    // A pipe cannot be positioned: refused before its command runs, naming
    // why, as is an offset the system refuses.
    {"dofile_offset_on_a_pipe",
     "cd %f && %s -e 'local ok, e = pcall(dofile, \"|touch made_by_pipe; echo x=1\", 5)"
     " print(ok, e:match(\"a pipe, which cannot be positioned %(the command was not run%)\"),"
     " io.open(\"made_by_pipe\") == nil, x)'",
     0, "false\ta pipe, which cannot be positioned (the command was not run)\ttrue\tnil\n"},
    {"dofile_offset_the_system_refuses",
     "cd %f && %s -e 'local ok, e = pcall(dofile, \"plain_chunk.ldf\", 2^62)"
     " print(ok, e:match(\"plain_chunk.ldf: cannot position at offset %S+: Invalid argument\"))'",
     0, "false\tplain_chunk.ldf: cannot position at offset 4.6116860184273879e+18: Invalid argument\n"},
    {"dofile_offset_on_piped_input",
     "echo x=1 | %s -e 'local ok, e = pcall(dofile, nil, 3) print(ok, e:match(\"stdin: offset 3 [^\\n]*\"))'",
     0, "false\tstdin: offset 3 cannot be reached: standard input is a pipe, which cannot be positioned\n"},
    // A named pipe is opened once, so its writer's text reaches the reader;
    // with an offset it is refused without waiting for a writer.
    {"dofile_reads_a_named_pipe",
     "d=$(mktemp -d) && cd $d && mkfifo np && { echo x=7 > np & } && %s -e 'print(pcall(dofile, \"np\"), x)';"
     " rm -rf $d",
     0, "true\t7\n"},
    {"dofile_offset_on_a_named_pipe",
     "d=$(mktemp -d) && cd $d && mkfifo np && %s -e 'local ok, e = pcall(dofile, \"np\", 5)"
     " print(ok, e:match(\"np: offset 5 [^\\n]*\"))'; rm -rf $d",
     0, "false\tnp: offset 5 cannot be reached: the file is a named pipe, which cannot be positioned (it was not opened)\n"},
  };

INSTANTIATE_TEST_SUITE_P(Runs, Program, ::testing::ValuesIn(program_cases));

TEST(ProgramArrays, TextAndXdrPrintTheSameArrays) {
  Outcome const t = run(ldf + " " + vxtest::path("LDF_FIXTURES") + "/array_text.ldf");
  Outcome const x = run(ldf + " " + vxtest::path("LDF_FIXTURES") + "/array_xdr.ldf");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(x.status, 0);
  EXPECT_EQ(t.out, x.out);
  EXPECT_NE(t.out.find("d2(2,3)=2.0000000000000001e-300\n"), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("i1(1)=-2147483647\n"), std::string::npos) << t.out;
}

TEST(ProgramArgs, ScriptAtZeroOptionsBelow) {
  vxtest::TempDir dir("ldf_arg");
  std::string const script = dir.path() + "/s.lua";
  std::ofstream(script) << "print(arg[-2] ~= nil, arg[-1], arg[0] == '" << script
                        << "', arg[1], arg[2], arg.n)\n";
  Outcome const r = run(ldf + " -i " + script + " a b </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("true\t-i\ttrue\ta\tb\t2\n"), std::string::npos) << r.out;
}

TEST(ProgramLuaInit, AtNamesAnLdfFile) {
  vxtest::TempDir dir("ldf_init");
  std::ofstream(dir.path() + "/init.ldf") << "_ldf_linehandler = nil\n$\nprint('file init')\n";
  Outcome const r = run("LUA_INIT=@" + dir.path() + "/init.ldf " + ldf + " -e 'print(2)'");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("file init\n2\n"), std::string::npos) << r.out;
}

// SIGINT while a script loops: the break-in prompt comes up at a safe
// point, a statement there ends the loop, and the script resumes.
TEST(ProgramInterrupt, BreakInPromptResumesTheScript) {
  vxtest::TempDir dir("ldf_int");
  std::ofstream(dir.path() + "/loop.lua")
      << "io.open('started', 'w'):close()\nstop = false\nlocal n = 0\nwhile not stop do n = n + 1 end\nprint('resumed')\n";
  // The shell gives a background job /dev/null as input unless told otherwise.
  std::string const cmd = "cd " + dir.path() +
                          " && ( sleep 2; echo 'stop = true' ) | ( exec 3<&0; LIBEDIT=/nonexistent " +
                          ldf + " loop.lua <&3 & pid=$!; until [ -e started ]; do sleep 0.1; done; "
                          "kill -INT $pid; wait $pid )";
  Outcome const r = run(cmd);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("WELCOME TO THE DARK SIDE OF THE MOON!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("interrupt>"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Resume.\nresumed\n"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// mbase driven from scripts, each run in a scratch directory: channels,
// arguments, slots and signals, the settings dump, macro playback, step
// data; arrays written through mbase.fopen and read back by the reader.
struct ScriptCase {
  char const* script;
  char const* ending;
};
void PrintTo(ScriptCase const& c, std::ostream* os) { *os << c.script; }

class ProgramScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ProgramScript, EndsOk) {
  vxtest::TempDir dir("ldf_script");
  Outcome const r = run("cd " + dir.path() + " && " + ldf + " " + vxtest::path("LDF_FIXTURES") + "/" +
                        GetParam().script);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(GetParam().ending), std::string::npos) << r.out;
}

ScriptCase const script_cases[] = {
    {"mbase_tour.lua", "tour ok\n"},
    {"array_roundtrip.lua", "arrays ok\n"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, ProgramScript, ::testing::ValuesIn(script_cases));

// A failing script ends the run with a failure status and the Lua message.
TEST(ProgramTour, FailingScriptFails) {
  vxtest::TempDir dir("ldf_fail");
  std::ofstream(dir.path() + "/bad.lua") << "x = 1\n$\nerror('broken here')\n";
  Outcome const r = run(ldf + " " + dir.path() + "/bad.lua");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("error detected in chunk starting after '$' at line  2."), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("broken here"), std::string::npos) << r.out;
}

}  // namespace


namespace {

// Everything the terminal shows within the time given.
std::string drain(int fd, int ms) {
  std::string out;
  pollfd p{fd, POLLIN, 0};
  char buf[1024];
  while (poll(&p, 1, ms) > 0) {
    ssize_t const n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, n);
  }
  return out;
}

// What the terminal shows until `text` appears, or `ms` have passed: a
// slow start (a sanitizer build on a busy machine) must not lose the input.
std::string drain_until(int fd, char const* text, int ms) {
  std::string out;
  for (int waited = 0; waited < ms && out.find(text) == std::string::npos; waited += 100)
    out += drain(fd, 100);
  return out;
}

// The child's exit status; a child still running after `ms` is killed, so
// a lost input fails the test instead of leaving it waiting.
int wait_or_kill(pid_t pid, int ms) {
  int status = 0;
  for (int waited = 0; waited < ms; waited += 50) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    usleep(50000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return status;
}

// On a terminal the prompt reads through the line-editing library.
TEST(ProgramTerminal, LineEditingPrompt) {
  int fd = -1;
  pid_t const pid = forkpty(&fd, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    unsetenv("LIBEDIT");
    execl(ldf.c_str(), "ldf", "-i", (char*)nullptr);
    _exit(127);
  }
  std::string out = drain_until(fd, "> ", 30000);
  for (char const* line : {"x=\r", "1+2\r", "=x\r", "\x04"}) {
    ASSERT_EQ(write(fd, line, strlen(line)), (ssize_t)strlen(line));
    out += drain(fd, 300);
  }
  out += drain(fd, 500);
  int const status = wait_or_kill(pid, 30000);
  close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("Line editing by"), std::string::npos) << out;
  EXPECT_NE(out.find(">> 1+2"), std::string::npos) << out;
  EXPECT_NE(out.find("\n3\r\n"), std::string::npos) << out;
}

}  // namespace
