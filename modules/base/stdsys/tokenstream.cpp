// Reading lines and handing out their tokens one by one.
#include "stdsys/tokenstream.h"

#include <cstring>

#include "stdsys/dprintf.h"
#include "stdsys/memory.h"
#include "stdsys/sysassert.h"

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
  s->file = f;
  s->newline = 1;
  s->comment = '#';
  return s;
}

void tksDestroy(struct_tks* s) {
  if (s) memAllocation(s, 0, MEM_FREE, __FILE__, __LINE__);
}

// Each stream keeps its own position in its line, so two streams (or any
// other use of strtok) never disturb each other.
static char* next_in_line(struct_tks* s, char* line) {
  // Before the first line (a stream asked again after an empty file's end)
  // there is no place to go on from.
  if (!line && !s->position) return nullptr;
  return strtok_r(line, separators, &s->position);
}

// A piece that fills the buffer before its line ends is cut after its last
// separator and the file set back to the start of the token it would cut,
// so that no number is read as two. Where the file cannot be set back (a
// pipe), or one token fills the buffer, the piece stays as read.
static void end_between_tokens(struct_tks* s) {
  size_t const n = std::strlen(s->line);
  s->continued = n + 1 == sizeof s->line && s->line[n - 1] != '\n';
  if (!s->continued) return;
  size_t cut = n;
  while (cut > 0 && !std::strchr(separators, s->line[cut - 1])) --cut;
  if (cut == 0 || cut == n) return;
  if (fseeko(s->file, -(off_t)(n - cut), SEEK_CUR) == 0) s->line[cut] = '\0';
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
  while (true) {
    bool const goes_on = s->continued;
    if (!std::fgets(s->line, sizeof s->line, s->file)) break;
    end_between_tokens(s);
    if (goes_on) {
      // The rest of a long line: no new line, and never a comment.
      char* t = next_in_line(s, s->line);
      if (t) return t;
      continue;
    }
    ++s->lineno;
    if (s->line[0] == s->comment || s->line[0] == '\n') continue;
    char* t = next_in_line(s, s->line);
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
