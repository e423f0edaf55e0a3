// Line input: the terminal's through the line-editing library loaded at run
// time, or any stream's read a whole line at a time.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "luacxx/luaprompt.h"

extern "C" {
int tgetent(char* bp, const char* name);
int tputs(const char* str, int affcnt, int (*putc)(int));
}

namespace {

// The terminal functions are linked into the program; nothing calls them
// through these, and nothing hands them to the library.
void* xtputs = nullptr;
void* xtgetent = nullptr;

const char* const histsizeenv = "LUAHISTSIZE";
const char* const histfileenv = "LUAHISTFILE";

struct LineEditing {
  bool readline_init_done = false;
  char* (*readline)(const char*) = nullptr;
  void (*using_history)() = nullptr;
  void (*stifle_history)(int) = nullptr;
  int (*read_history)(const char*) = nullptr;
  int (*add_history)(const char*) = nullptr;
  int (*write_history)(const char*) = nullptr;
};

LineEditing& le() {
  static LineEditing state;
  return state;
}

template <class F>
bool lookup(void* lib, const char* name, F& out) {
  dlerror();
  out = reinterpret_cast<F>(dlsym(lib, name));
  return dlerror() == nullptr && out != nullptr;
}

void init_line_editing() {
  LineEditing& s = le();
  s.readline_init_done = true;
  xtputs = reinterpret_cast<void*>(&tputs);
  xtgetent = reinterpret_cast<void*>(&tgetent);
  const char* name = getenv("LIBEDIT");
  void* lib = dlopen(name ? name : "libedit.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  bool const all = lookup(lib, "readline", s.readline) &&
                   lookup(lib, "using_history", s.using_history) &&
                   lookup(lib, "stifle_history", s.stifle_history) &&
                   lookup(lib, "read_history", s.read_history) &&
                   lookup(lib, "add_history", s.add_history) &&
                   lookup(lib, "write_history", s.write_history);
  if (!all) {
    s = LineEditing();  // used only with all six
    s.readline_init_done = true;
    return;
  }
  printf("Line editing by the BSD editline library and its contributors.\n\n");
  s.using_history();
  const char* size = getenv(histsizeenv);
  s.stifle_history(size ? atoi(size) : 256);
  if (const char* file = getenv(histfileenv)) s.read_history(file);
}

}  // namespace

bool luacxx_read_line(FILE* f, std::string& line) {
  line.clear();
  flockfile(f);  // one lock for the line, not one a byte
  int c;
  while ((c = getc_unlocked(f)) != EOF) {
    line += (char)c;
    if (c == '\n') break;
  }
  funlockfile(f);
  return !line.empty();
}

int luacxx_readline(lua_State* L, const char* prompt) {
  if (!le().readline_init_done) init_line_editing();
  // The editing library shows no prompt when its input is no terminal, so
  // piped input is read plainly and the prompt still appears.
  if (le().readline && isatty(fileno(stdin))) {
    char* line = le().readline(prompt);
    if (!line) return 0;
    lua_pushstring(L, line);
    free(line);
    return 1;
  }
  printf("%s", prompt);
  fflush(stdout);
  std::string line;
  if (!luacxx_read_line(stdin, line)) return 0;
  lua_pushlstring(L, line.data(), line.size());
  return 1;
}

void luacxx_add_history(const char* line) {
  if (le().add_history) le().add_history(line);
}

bool luacxx_line_editing() { return le().readline != nullptr; }

void luacxx_readline_reset() { le() = LineEditing(); }
