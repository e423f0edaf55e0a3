// The state machine of the ldf reader: separator lines, Lua chunks, data
// blocks handed to line handlers and binary blocks read by binary handlers.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "ldf/ldf.h"
#include "luacxx/luadatalimit.h"
#include "luacxx/swigext_lua.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"
#include "stdsys/file.h"
#include "stdsys/filehold.h"
#include "stdsys/inplacejournal.h"
#include "stdsys/textline.h"

namespace {

char const* const default_delimiters = " \t\r\n,;";

// Where the bytes come from, and how to let go of them.
struct Source {
  FILE* f = nullptr;
  bool pipe = false;
  std::string path;  // empty for standard input
  bool open(char const* name, bool allow_pipe) {
    if (!name) {
      f = stdin;
      return true;
    }
    path = name;
    if (allow_pipe && name[0] == '|') {
      fflush(nullptr);
      f = popen(name + 1, "r");
      pipe = true;
    } else {
      fileRegister(name);
      // A file a killed writer in place left its journal in is read as the
      // journal stands for (stdsys/filehold.h); any other file is read, and
      // positioned, as it is.
      f = fopen(name, "rb");
      if (f && inplace_journal_present(fileno(f))) {
        fclose(f);
        f = filehold_open_read(name, 60000);
      }
    }
    return f != nullptr;
  }
  ~Source() { close(); }
  void close() {
    if (!f) return;
    if (pipe) pclose(f);
    else if (f && f != stdin) fclose(f);
    f = nullptr;
  }
  char const* name() const { return path.empty() ? "stdin" : path.c_str(); }
};

// The chunk reader of lua_load: one whole line a call, up to the next
// separator. Lines are read whole, so only a line's first byte can make it
// a separator.
struct ChunkLines {
  FILE* f = nullptr;
  int* line = nullptr;
  bool failed = false;
  int err = 0;
  TextLine refused = TextLine::line;  // a line no text holds
  bool* first = nullptr;  // the file's first line is still to come
  bool text_only = false;  // compiled code is refused
  bool compiled = false;   // the chunk began as compiled code does
  bool begun = false;      // a line of the chunk was handed over
  std::string buf;
};

char const* read_chunk_line(lua_State*, void* data, size_t* size) {
  ChunkLines* c = static_cast<ChunkLines*>(data);
  // The interpreter asks again after an end: it stays the end.
  if (c->refused != TextLine::line || c->compiled) return nullptr;
  TextLine const got = textline_read(c->f, c->buf, *c->first);
  *c->first = false;
  if (got == TextLine::end) {
    if (ferror(c->f)) c->failed = true, c->err = errno;
    return nullptr;
  }
  if (got != TextLine::line) {
    c->refused = got;  // at the line *c->line
    return nullptr;
  }
  if (c->buf[0] == '$') return nullptr;  // the separator is consumed
  // The interpreter takes a chunk whose first byte is the signature's as
  // compiled code, which it does not check.
  if (c->text_only && !c->begun && c->buf[0] == LUA_SIGNATURE[0]) {
    c->compiled = true;
    return nullptr;
  }
  c->begun = true;
  ++*c->line;
  *size = c->buf.size();
  return c->buf.data();
}

// The reports a block's handler makes while it takes a line or the end of
// its block, kept instead of shown: they are the cause, which the reader
// reports with the file and the line. A fatal one is shown at once, as it
// would have been, since the program stops after it.
class HandlerReports : public ErrorPublisher {
 public:
  HandlerReports() {
    ErrorPublisherEnsure();
    shown_ = error_publisher;
    error_publisher = Ptr<ErrorPublisher>(this, PtrUncounted);  // never frees it
  }
  ~HandlerReports() override { error_publisher = shown_; }
  HandlerReports(HandlerReports const&) = delete;
  HandlerReports& operator=(HandlerReports const&) = delete;
  void publish(ErrorMsg& m) override;
  std::string const& causes() const { return causes_; }

 private:
  Ptr<ErrorPublisher> shown_;
  std::string causes_;
};

void HandlerReports::publish(ErrorMsg& m) {
  if (m.fatal) {
    shown_->publish(m);
    return;
  }
  std::string t = m.msg ? m.msg : m.text;
  size_t const b = t.find_first_not_of('\n');
  t = b == std::string::npos ? "" : t.substr(b, t.find_last_not_of('\n') - b + 1);
  if (t.empty()) return;
  if (!causes_.empty()) causes_ += "; ";
  causes_ += t;
}

class Reader {
 public:
  // env: the index of the table that a data file's chunks run in (0: a
  // script's, which run in L's globals); data: the bounds of the thread
  // they all run in, one for the whole file.
  Reader(lua_State* L, Source& src, std::string* refusal, bool at_start, int env = 0,
         LuaDataLimit* data = nullptr)
      : L(L), src(src), refusal(refusal), file_start(at_start), env(env), data(data) {}
  int run();

 private:
  lua_State* L;
  Source& src;
  std::string* refusal;  // what the first refused block was, for the caller
  std::string buf = "$";  // the current line, whole
  std::vector<char const*> tok;
  int line = 1;
  bool eof = false;
  int result = 0;
  int iline = -1;
  bool delim[256] = {};
  bool split = false;
  void* ud = nullptr;
  bool lua_next = true;
  bool first = true;
  bool file_start;  // the next line read is the file's first
  int env;
  LuaDataLimit* data;
  bool bad_line = false;  // a line no text holds ended the reading
  int refused = 0;       // the largest result of the block's lines
  bool stopped = false;  // a line was refused: the rest of the block is skipped
  Ptr<ldf_linehandler> lh;
  Ptr<ldf_binhandler> bh;

  void close_block();
  template <class Call>
  int with_file_line(int at, char const* silent, Call call);
  int ask_done();
  int hand_line(int argc, char const** argv);
  void read_delimiter();
  void take_handlers();
  void data_line();
  // A handler with an end check fills a fixed array and is told of every
  // line; one without grows its array with each line it is handed, refused
  // or not, so its first refused line ends what the block gives it.
  void take(int line_result) {
    if (!line_result) return;
    refused = std::max(refused, line_result);
    if (!lh->done) stopped = true;
  }
  int run_chunk();
  int call_chunk(int top);
  int call_data_chunk(int top);
  bool next_line();
  // A refused block ends the read with result r; the caller is told which.
  void refuse_block(int r, std::string const& what) {
    result = r;
    if (refusal && refusal->empty()) *refusal = std::string(src.name()) + ": " + what;
  }
  void refuse_line(int at, TextLine why);
};

void set_nil(lua_State* L, char const* name) {
  lua_pushnil(L);
  lua_setglobal(L, name);
}

// Ends a data or binary block: asks the line handler whether the block was
// whole, drops the values kept for the block and clears the globals.
void Reader::close_block() {
  if (lh && iline > -1 && result == 0) {
    int r = refused;
    if (lh->done) r = std::max(ask_done(), r);
    std::string end = "the data block ending at line " + std::to_string(line - 1);
    if (r == 2)
      ErrorMsg("ldf", false,
               "\n%s: the data block ending at line %d has more rows or values than its array.\n",
               src.name(), line - 1);
    else if (r)
      ErrorMsg("ldf", false, "\n%s: the data block ending at line %d is incomplete.\n",
               src.name(), line - 1);
    if (r) refuse_block(r, end + (r == 2 ? " has more rows or values than its array" : " is incomplete"));
  }
  refused = 0;
  stopped = false;
  lh = Ptr<ldf_linehandler>();
  bh = Ptr<ldf_binhandler>();
  if (iline > -1) lua_pop(L, 2);
  iline = -1;
  lua_next = true;
  set_nil(L, "_ldf_binhandler");
  set_nil(L, "_ldf_linehandler");
  set_nil(L, "_ldf_userdata");
  set_nil(L, "_ldf_delimiter");
}

// Calls the handler with its reports kept; what it reported is reported as
// "<file>: line <n>: <cause>", and so is `silent` when it refused without
// a word (null: the block's closing report says enough).
template <class Call>
int Reader::with_file_line(int at, char const* silent, Call call) {
  std::string cause;
  int r;
  {
    HandlerReports kept;
    r = call();
    cause = kept.causes();
  }
  if (r && cause.empty() && silent) cause = silent;
  if (!cause.empty()) ErrorMsg("ldf", false, "\n%s: line %d: %s\n", src.name(), at, cause.c_str());
  return r;
}

// The end of the block is the line before `line`, as is the current line.
int Reader::ask_done() {
  return with_file_line(line - 1, nullptr, [this] { return lh->done(ud, iline); });
}

int Reader::hand_line(int argc, char const** argv) {
  return with_file_line(line - 1, "refused by the block's handler", [&] { return lh->f(ud, iline, argc, argv); });
}

void Reader::read_delimiter() {
  lua_getglobal(L, "_ldf_delimiter");
  char const* d = lua_isstring(L, -1) ? lua_tostring(L, -1) : default_delimiters;
  if (*d) {
    memset(delim, 0, sizeof delim);
    for (unsigned char const* p = (unsigned char const*)d; *p; ++p) delim[*p] = true;
    split = true;
  } else {
    split = false;
  }
  lua_pop(L, 1);
}

// Leaves the handler value and the user-data value on the stack.
void Reader::take_handlers() {
  static std::string const bin_type = PtrOfT("ldf_binhandler");
  static std::string const line_type = PtrOfT("ldf_linehandler");
  void* p = nullptr;
  lua_getglobal(L, "_ldf_binhandler");
  if (_swigext_touserdata(L, -1, &p, bin_type.c_str()) && *static_cast<Ptr<ldf_binhandler>*>(p)) {
    bh = *static_cast<Ptr<ldf_binhandler>*>(p);
    lua_next = false;
  } else {
    lua_pop(L, 1);
    lua_getglobal(L, "_ldf_linehandler");
    lua_next = true;
    if (_swigext_touserdata(L, -1, &p, line_type.c_str()) &&
        *static_cast<Ptr<ldf_linehandler>*>(p)) {
      lh = *static_cast<Ptr<ldf_linehandler>*>(p);
      lua_next = false;
    }
  }
  lua_getglobal(L, "_ldf_userdata");
  // The handlers read a full userdata as a binding record: one that the
  // binding runtime did not make (a file handle) is no user data.
  ud = lua_islightuserdata(L, -1) ? lua_touserdata(L, -1) : swigext_block(L, -1);
}

void Reader::data_line() {
  ++iline;
  if (!lh || !lh->f || stopped) return;
  if (!split || bh) {
    char const* whole[1] = {buf.c_str()};
    take(hand_line(1, whole));
    return;
  }
  // The line end is no part of a token, whatever the delimiters.
  buf.resize(textline_content(buf));
  tok.clear();
  for (unsigned char* p = (unsigned char*)&buf[0]; *p;) {
    while (*p && delim[*p]) ++p;
    if (!*p) break;
    tok.push_back((char const*)p);
    while (*p && !delim[*p]) ++p;
    if (*p) *p++ = 0;
  }
  if (tok.empty()) {
    --iline;  // a line without tokens is not a data line
    return;
  }
  take(hand_line((int)tok.size(), tok.data()));
}

int Reader::run_chunk() {
  int const start = line;
  int const top = lua_gettop(L);
  ChunkLines c;
  c.f = src.f;
  c.line = &line;
  c.first = &file_start;
  c.text_only = env != 0;
  std::string const chunkname = src.path.empty() ? "=stdin" : "@" + src.path;
  int status = lua_load(L, read_chunk_line, &c, chunkname.c_str());
  if (c.failed) {
    // A stream that fails (a folder, a read error) gave no chunk: its
    // reason is the caller's refusal, not a value of the file.
    lua_settop(L, top);
    refuse_block(2, std::string("cannot be read: ") + strerror(c.err));
    return 2;
  }
  if (c.refused != TextLine::line) {
    lua_settop(L, top);
    refuse_line(line, c.refused);
    return 2;
  }
  if (c.compiled) {
    lua_settop(L, top);
    ErrorMsg("ldf", false, "\n%s: line %d: compiled code is not read from a data file\n", src.name(), line);
    refuse_block(2, "line " + std::to_string(line) + ": compiled code is not read from a data file");
    return 2;
  }
  if (status == 0) status = env ? call_data_chunk(top) : call_chunk(top);
  if (status != 0) {
    if (start >= 2)
      ErrorMsg("ldf", false, "\n%s: error detected in chunk starting after '$' at line  %d.\n",
               src.name(), start - 1);
    char const* msg = lua_tostring(L, -1);
    ErrorMsg("ldf", false, "\n%s\n", msg ? msg : "(error with no message)");
    lua_pop(L, 1);
  }
  return status;
}

// A script's chunk, with the traceback of the interpreter.
int Reader::call_chunk(int top) {
  lua_getfield(L, LUA_GLOBALSINDEX, "_TRACEBACK");
  lua_insert(L, top + 1);
  int const status = lua_pcall(L, 0, LUA_MULTRET, top + 1);
  lua_remove(L, top + 1);
  return status;
}

// A data file's chunk: its globals are the reader's table, and it runs in
// the file's own thread under the bounds of data files, so that neither
// the interpreter's libraries nor its watch are in its reach. Its results
// (or its message) come back onto L.
int Reader::call_data_chunk(int top) {
  lua_pushvalue(L, env);
  lua_setfenv(L, top + 1);
  lua_State* T = data->thread();
  lua_xmove(L, T, 1);
  int status = data->run();
  if (status != 0 && data->over_churn()) {
    lua_settop(T, 0);
    lua_pushliteral(T, "the file allocates too much memory");
  }
  int const n = lua_gettop(T);
  if (!lua_checkstack(L, n + 1)) {
    lua_settop(T, 0);
    lua_settop(L, top);
    lua_pushstring(L, "too many results");
    return LUA_ERRRUN;
  }
  lua_xmove(T, L, n);
  return status;
}

void Reader::refuse_line(int at, TextLine why) {
  ErrorMsg("ldf", false, "\n%s: line %d: the line %s\n", src.name(), at, textline_refusal(why));
  if (refusal && refusal->empty())
    *refusal = std::string(src.name()) + ": line " + std::to_string(at) + ": the line " + textline_refusal(why);
}

// The next line into buf; at the end of the file a "$" that ends the file,
// and so after a line no text holds, which ends the reading.
bool Reader::next_line() {
  TextLine const got = textline_read(src.f, buf, file_start);
  file_start = false;
  if (got == TextLine::line) return true;
  if (got != TextLine::end) {
    refuse_line(line, got);
    bad_line = true;
  }
  buf = "$";
  eof = true;
  return false;
}

int Reader::run() {
  eof = feof(src.f);
  for (;;) {
    if (buf[0] == '$') {
      if (!lua_next) close_block();
      // The block a refused line cut short is closed as any other block
      // that ends early; the reading ends there.
      if (bad_line && !result) result = 2;
      if (eof || result) break;
      read_delimiter();
      take_handlers();
      iline = 0;
      if (lua_next) {
        lua_pop(L, 2);
        iline = -1;
        int const status = run_chunk();
        if (status) {
          result = status;
          break;
        }
        buf = "$";
        eof = feof(src.f);
        ++line;
        first = false;
        continue;
      }
    } else if (buf[0] != '#') {
      data_line();
    }
    if (bh) {
      int const r = bh->f(ud, src.f);
      if (r && !result) {
        if (first)
          ErrorMsg("ldf", false, "\n%s: the binary block could not be read.\n", src.name());
        else
          ErrorMsg("ldf", false, "\n%s: the binary block after '$' at line  %d could not be read.\n",
                   src.name(), line - 1);
        refuse_block(r, first ? std::string("the binary block could not be read")
                              : "the binary block after '$' at line " + std::to_string(line - 1) +
                                    " could not be read");
      }
      if (first || result) break;
      // The block must end where its array ends: at a separator, or with
      // the file.
      int const ch = getc(src.f);
      if (ch != '$' && ch != EOF) {
        ErrorMsg("ldf", false,
                 "\n%s: the binary block after '$' at line  %d is longer than its array "
                 "(next char has to be chunk separator).\n",
                 src.name(), line - 1);
        refuse_block(2, "the binary block after '$' at line " + std::to_string(line - 1) +
                            " is longer than its array");
        break;
      }
      ungetc(ch, src.f);
    }
    next_line();
    ++line;
    first = false;
  }
  // A block preset by the caller keeps its values until here.
  if (!lua_next && iline > -1) close_block();
  return result;
}

// Why the stream of name cannot be positioned at offset, before anything
// is opened or run ("" when nothing says so yet): a pipe's command would
// run for nothing, and past 2^63 (or NaN) no off_t holds the offset.
std::string unreachable_offset(char const* name, double offset, bool allow_pipe) {
  if (!(offset > 0)) return "";
  if (!(offset < 9223372036854775808.0)) return "is outside the file offsets";
  if (allow_pipe && name && name[0] == '|')
    return "cannot be reached: a command's output is a pipe, which cannot be positioned "
           "(the command was not run)";
  struct stat st;
  if (!name && fstat(fileno(stdin), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
    return "cannot be reached: standard input is a pipe, which cannot be positioned";
  // A named pipe would first wait for its writer and take its data.
  if (name && stat(name, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
    return "cannot be reached: the file is a named pipe, which cannot be positioned "
           "(it was not opened)";
  return "";
}

int read_source(lua_State* L, char const* name, double offset, bool allow_pipe, std::string* refusal,
                int env = 0, std::string* unopened = nullptr, LuaDataLimit* data = nullptr) {
  std::string const why = unreachable_offset(name, offset, allow_pipe);
  if (!why.empty()) {
    ErrorMsg("ldf", true, "%s: offset %.17g %s", name ? name : "stdin", offset, why.c_str());
    return 2;
  }
  Source src;
  if (!src.open(name, allow_pipe)) {
    // The caller that asks is told why: a script's dofile raises it as
    // Lua's own does, never a silent success.
    int const e = errno;
    if (unopened) *unopened = std::string("cannot open ") + src.name() + ": " + strerror(e);
    return 2;
  }
  if (offset > 0 && fseeko(src.f, (off_t)offset, SEEK_SET) != 0) {
    int const e = errno;
    src.close();
    ErrorMsg("ldf", true, "%s: cannot position at offset %.17g: %s", src.name(), offset, strerror(e));
    return 2;
  }
  int const r = Reader(L, src, refusal, !(offset > 0), env, data).run();
  src.close();
  return r;
}

}  // namespace

int ldf_dofile(lua_State* L, char const* path, double offset) {
  return read_source(L, path, offset, false, nullptr);
}

int ldf_doname(lua_State* L, char const* name, double offset, std::string* refusal, std::string* unopened) {
  return read_source(L, name, offset, true, refusal, 0, unopened);
}

int ldf_dodata(lua_State* L, char const* path, int env) {
  if (env < 0 && env > LUA_REGISTRYINDEX) env = lua_gettop(L) + env + 1;
  VX_ASSERT(env > 0 && lua_istable(L, env), "ldf_dodata: no table to read the file in");
  // One thread and one set of bounds for the whole file: a file of many
  // chunks runs no more than one of a single chunk. The thread stays on
  // the stack below the chunks' results while the file is read.
  lua_State* T = lua_newthread(L);
  int const at = lua_gettop(L);
  int r;
  {
    LuaDataLimit bound(T);
    r = read_source(L, path, 0, false, nullptr, env, nullptr, &bound);
  }
  lua_remove(L, at);
  return r;
}
