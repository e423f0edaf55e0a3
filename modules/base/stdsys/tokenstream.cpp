// Reading lines and handing out their tokens one by one.
#include "stdsys/tokenstream.h"

#include <cstring>

#include "stdsys/dprintf.h"
#include "stdsys/memory.h"
#include "stdsys/sysassert.h"
#include "stdsys/textline.h"

static int error = 1;  // "tokenstream-error"
// "tokenstream-debug": every keyword matched is a line; printed only when
// asked for (-D tokenstream-debug), so reading a file says nothing.
static int dbg = 0;
static int registered = 0;
static const char* const separators = " \n\t\r";

struct_tks* tksCreate(FILE* f) {
  STDSYS_ASSERT(f, "file");
  if (!registered) {
    registered = 1;
    dbgRegister("tokenstream-error", &error);
    dbgRegister("tokenstream-debug", &dbg);
  }
  struct_tks* s =
      static_cast<struct_tks*>(memAllocation(nullptr, sizeof(struct_tks), MEM_CALLOC, __FILE__, __LINE__));
  STDSYS_ASSERT(s, "s");
  s->line = new std::string;
  s->file = f;
  s->newline = 1;
  s->comment = '#';
  return s;
}

void tksDestroy(struct_tks* s) {
  if (!s) return;
  delete s->line;
  memAllocation(s, 0, MEM_FREE, __FILE__, __LINE__);
}

// Each stream keeps its own position in its line, so two streams (or any
// other use of strtok) never disturb each other.
static char* next_in_line(struct_tks* s, char* line) {
  // Before the first line (a stream asked again after an empty file's end)
  // there is no place to go on from.
  if (!line && !s->position) return nullptr;
  return strtok_r(line, separators, &s->position);
}

// The next line whole; false at the end of the file, and after a line
// that is refused (the refusal said on "tokenstream-error").
static bool next_line(struct_tks* s) {
  if (s->refusal) return false;
  s->position = nullptr;  // the last line's place goes with it
  TextLine const got = textline_read(s->file, *s->line, s->lineno == 0);
  if (got == TextLine::end) return false;
  ++s->lineno;
  if (got == TextLine::line) return true;
  s->refusal = textline_refusal(got);
  s->line->clear();
  tksError(s, (std::string("the line ") + s->refusal).c_str());
  return false;
}

char* tksGetToken(struct_tks* s) {
  if (s->pushed) {
    char* t = s->pushed;
    s->pushed = nullptr;
    return t;
  }
  if (!s->newline) {
    char* t = next_in_line(s, nullptr);
    if (t) return t;
  }
  s->newline = 0;
  // Comment lines, empty lines and lines of blanks (a CRLF file's empty
  // line among them) are skipped alike; only the file's end ends the stream.
  while (next_line(s)) {
    char* line = &(*s->line)[0];
    if (line[0] == s->comment || line[0] == '\n') continue;
    char* t = next_in_line(s, line);
    if (t) return t;
  }
  s->end = 1;
  return nullptr;
}

int tksTry(struct_tks* s, char const* word) {
  char* t = tksGetToken(s);
  if (t && std::strcmp(t, word) == 0) {
    dbgDebug(dbg);
    dbgPrintf0("\"%s\" in line %d.\n", word, s->lineno);
    return 1;
  }
  s->pushed = t;
  return 0;
}

int tksExpect(struct_tks* s, char const* word) {
  char* t = tksGetToken(s);
  if (s->end) tksError(s, "Unexpected eof");
  if (!t) return 0;
  if (std::strcmp(t, word) == 0) {
    dbgDebug(dbg);
    dbgPrintf0("\"%s\" in line %d.\n", word, s->lineno);
    return 1;
  }
  tksError(s, word);
  return 0;
}

int tksEnd(struct_tks* s) {
  int c = std::fgetc(s->file);
  if (c == EOF)
    s->end = 1;
  else
    std::ungetc(c, s->file);
  return s->end;
}

void tksSetComment(struct_tks* s, int c) {
  s->comment = c;
  dbgDebug(dbg);
  dbgPrintf0("comment set to %c\n", c);
}

void tksError(struct_tks* s, char const* text) {
  dbgDebug(error);
  dbgPrintf0("Error in line %d: %s\n", s->lineno, text);
}
