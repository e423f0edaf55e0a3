// The command-line front end of the ldf interpreter: options, the arg
// table, LUA_INIT, and the error handler adding the Lua call stack.
#include "ldf/ldfmain.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ldf/ldf.h"
#include "ldf/ldf_private.h"
#include "luacxx/luacxxu.h"
#include "stdsys/file.h"

Ptr<LdfErrorHandlerStdout> ldf_error_stdout;

namespace {

lua_State* L = nullptr;
char const* progname = "lua";

struct Smain {
  int argc;
  char const** argv;
  void (*start)(lua_State*);
  void (*run)(lua_State*);
  char const* prompt;
  char const* version;
  int status;
};

void message(char const* text) {
  if (progname) fprintf(stderr, "%s: ", progname);
  fprintf(stderr, "%s\n", text);
  fflush(stderr);
}

void print_usage() {
  fprintf(stderr,
          "usage: %s [options] [script [args]].\n"
          "Available options are:\n"
          "  -        execute stdin as a file\n"
          "  -e stat  execute string `stat'\n"
          "  -i       enter interactive mode after executing `script'\n"
          "  -l name  load and run library `name'\n"
          "  -v       show version information\n"
          "  --       stop handling options\n",
          progname ? progname : "lua");
  fflush(stderr);
}

void print_version(char const* version) {
  fprintf(stderr, "%s\n", LUA_RELEASE "  " LUA_COPYRIGHT);
  if (version) fprintf(stderr, "%s\n", version);
  fflush(stderr);
}

// A failing chunk is a fatal report.
int dostring(lua_State* S, char const* text, char const* name) {
  int status = luaL_loadbuffer(S, text, strlen(text), name);
  if (status == 0) status = ldf_lcall(S, 0, 0);
  if (status != 0) {
    char const* msg = lua_tostring(S, -1);
    ErrorMsg("ldf", msg ? msg : "(error with no message)", true);
    lua_pop(S, 1);
  }
  return status;
}

int dolibrary(lua_State* S, char const* name) {
  lua_getglobal(S, "require");
  if (!lua_isfunction(S, -1)) {
    lua_pop(S, 1);
    return ldf_doname(S, name, 0) != 0;
  }
  lua_pushstring(S, name);
  int const status = ldf_lcall(S, 1, 1);
  if (status != 0) {
    char const* msg = lua_tostring(S, -1);
    ErrorMsg("ldf", false, "\n%s", msg ? msg : "(error with no message)");
    lua_pop(S, 1);
    return 1;
  }
  lua_pop(S, 1);
  return 0;
}

int handle_luainit(lua_State* S) {
  char const* init = getenv("LUA_INIT");
  if (!init) return 0;
  if (init[0] == '@') return ldf_doname(S, init + 1, 0);
  return dostring(S, init, "=LUA_INIT");
}

// The global table arg: the script at 0, what precedes it below.
void set_arg_table(lua_State* S, int argc, char const** argv, int script) {
  lua_newtable(S);
  for (int i = 0; i < argc; ++i) {
    lua_pushnumber(S, i - script);
    lua_pushstring(S, argv[i]);
    lua_rawset(S, -3);
  }
  lua_pushliteral(S, "n");
  lua_pushnumber(S, argc - script - 1);
  lua_rawset(S, -3);
  lua_setglobal(S, "arg");
}

// The text of an option that may stand in the same or the next argument.
char const* option_value(Smain* s, int& i) {
  char const* v = s->argv[i] + 2;
  if (*v) return v;
  if (i + 1 < s->argc) return s->argv[++i];
  return nullptr;
}

// The reader opens a missing script without a word, and a folder as an
// empty file: the command line says which file it cannot run, and why.
bool script_readable(char const* name) {
  if (name[0] == '|') return true;  // a command's output, read as it comes
  FILE* f = fopen(name, "rb");
  struct stat st;
  int const err = !f ? errno : fstat(fileno(f), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (f) fclose(f);
  if (err == 0) return true;
  std::string const text = std::string("cannot open ") + name + ": " + strerror(err);
  message(text.c_str());
  return false;
}

// The option loop and the script; the status.
int handle_argv(lua_State* S, Smain* s, bool& interactive) {
  int i = 1;
  for (; i < s->argc; ++i) {
    char const* a = s->argv[i];
    if (a[0] != '-') break;
    switch (a[1]) {
      case 0: {
        LdfInterruptible during(S);
        ldf_dofile(S, nullptr, 0);
        break;
      }
      case '-':
        if (a[2]) return print_usage(), 1;
        ++i;
        goto script;
      case 'i':
        interactive = true;
        break;
      case 'e': {
        char const* stat = option_value(s, i);
        if (!stat) return print_usage(), 1;
        if (dostring(S, stat, "=<command line>") != 0) return 1;
        break;
      }
      case 'l': {
        char const* name = option_value(s, i);
        if (!name) return print_usage(), 1;
        if (dolibrary(S, name) != 0) return 1;
        break;
      }
      case 'v':
        print_version(s->version);
        break;
      case 'c':
        message("option `-c' is deprecated");
        break;
      case 's':
        message("option `-s' is deprecated");
        break;
      default:
        return print_usage(), 1;
    }
  }
script:
  if (i < s->argc) {
    set_arg_table(S, s->argc, s->argv, i);
    LdfInterruptible during(S);
    if (s->run) {
      s->run(S);
    } else if (!script_readable(s->argv[i])) {
      return 2;  // what the reader gives for a file it cannot open
    } else if (int status = ldf_doname(S, s->argv[i], 0)) {
      return status;
    }
  }
  return 0;
}

int pmain(lua_State* S) {
  Smain* s = static_cast<Smain*>(lua_touserdata(S, 1));
  lua_settop(S, 0);
  if (s->argv[0] && s->argv[0][0]) progname = s->argv[0];
  L = S;
  ldf_openstdlibs(S);
  int status = handle_luainit(S);
  if (s->start) s->start(S);
  lua_pushliteral(S, "_PROMPT");
  lua_pushstring(S, s->prompt);
  lua_rawset(S, LUA_GLOBALSINDEX);
  if (status == 0) {
    bool interactive = false;
    if (s->argc <= 1) {
      print_version(s->version);
      ldf_manual_input(S);
    } else {
      status = handle_argv(S, s, interactive);
      if (status == 0 && interactive) {
        print_version(s->version);
        ldf_manual_input(S);
      }
    }
  }
  s->status = status;
  return 0;
}

}  // namespace

char const* ldf_progname() { return progname; }
void ldf_progname(char const* name) { progname = name; }

lua_State* ldf_lua_state() { return ldf_readstring_state ? ldf_readstring_state : L; }

LdfErrorHandlerStdout::LdfErrorHandlerStdout()
    : ErrorHandler<LdfErrorHandlerStdout>(this, &LdfErrorHandlerStdout::on_handler) {}

void LdfErrorHandlerStdout::on_handler(ErrorMsg& report) {
  luacxx_call_stack(ldf_lua_state(), report.text);
}

int ldf_main(int argc, char const** argv, char const* prompt, void (*start)(lua_State*),
             void (*run)(lua_State*), char const* version) {
  fileInit(argc, argv);
  if (!error_handler_default) error_handler_default = Ptr<ErrorHandlerDefault>(new ErrorHandlerDefault);
  if (!ldf_error_stdout) ldf_error_stdout = Ptr<LdfErrorHandlerStdout>(new LdfErrorHandlerStdout);
  lua_State* S = luacxx_lua_state(true);
  if (!S) {
    message("cannot create state: not enough memory");
    return 1;
  }
  luacxx_open_state_name(S, "global ldf");
  Smain s{argc, argv, start, run, prompt, version, 0};
  if (lua_cpcall(S, pmain, &s) != 0) {
    char const* msg = lua_tostring(S, -1);
    ErrorMsg("ldf", false, "%s", msg ? msg : "(error with no message)");
    lua_pop(S, 1);
    return 1;
  }
  return s.status != 0;
}
