// The design-file lexer: words, brace blocks, comments, backslash escapes
// and the "file:line: " reports. Every newline read anywhere is counted.
#include "wincxx/wincxx_fluid_internal.h"

#include <cctype>
#include <cstdarg>

namespace wfluid {

static FILE* fin = nullptr;
static std::string fname;
int lineno = 1;
// The word last returned by read_word; valid until the next call.
static std::string buffer;
// The word being read passed max_word_length: the rest of it is dropped.
static bool word_too_long = false;
// A block being skipped: nothing of it is kept.
static bool discarding = false;

int open_read(const char* path) {
  lineno = 1;
  if (!path) {
    fin = stdin;
    fname = "stdin";
    return 1;
  }
  FILE* f = std::fopen(path, "r");
  if (!f)
    return 0;
  fin = f;
  fname = path;
  return 1;
}

int close_read() {
  if (fin == stdin)
    return 1;
  FILE* f = fin;
  fin = nullptr;
  return f && std::fclose(f) == 0 ? 1 : 0;
}

void read_error(const char* format, ...) {
  if (!fin)
    return;
  std::fprintf(stderr, "%s:%d: ", fname.c_str(), lineno);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

// Adds a character to the word; past the limit the word is refused once,
// at the line where it passed it, and what follows is only consumed.
static void put(int c) {
  if (discarding)
    return;
  if (buffer.size() < size_t(max_word_length)) {
    buffer += char(c);
    return;
  }
  if (!word_too_long)
    read_error("Word longer than %d bytes", int(max_word_length));
  word_too_long = true;
}

// The value of a digit in an escape; letters count on from 10 in either case.
static int digit_value(int c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 10;
  return 99;
}

// Up to `more` further digits below `base`; the first other character stays.
static int read_digits(int value, int base, int more) {
  for (; more > 0; --more) {
    int c = std::getc(fin);
    int d = c < 0 ? 99 : digit_value(c);
    if (d >= base) {
      std::ungetc(c, fin);
      break;
    }
    value = value * base + d;
  }
  return value;
}

int read_quoted() {
  int c = std::getc(fin);
  switch (c) {
    case '\n':
      ++lineno;
      return -1;
    case EOF:
      return -1;
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case 'x': return read_digits(0, 16, 3);
    default:
      if (c >= '0' && c <= '7')
        return read_digits(c - '0', 8, 2);
      return c;
  }
}

// Drops the rest of a comment line and counts its newline.
static void skip_comment() {
  int c;
  do
    c = std::getc(fin);
  while (c >= 0 && c != '\n');
  if (c == '\n')
    ++lineno;
}

// Skips white space and comments; the first other character, or EOF.
static int skip_space() {
  for (;;) {
    int c = std::getc(fin);
    if (c < 0)
      return c;
    if (c == '\n')
      ++lineno;
    else if (c == '#')
      skip_comment();
    else if (!std::isspace(c))
      return c;
  }
}

// The text of a brace block up to its matching "}"; nested pairs stay.
static void read_block() {
  int nesting = 0;
  for (;;) {
    int c = std::getc(fin);
    if (c < 0) {
      read_error("Missing '}'");
      return;
    }
    if (c == '#') {
      skip_comment();
      continue;
    }
    if (c == '\\') {
      // An escaped brace is text: it does not count for nesting.
      c = read_quoted();
      if (c >= 0)
        put(c);
      continue;
    }
    if (c == '\n')
      ++lineno;
    else if (c == '{')
      ++nesting;
    else if (c == '}' && nesting-- == 0)
      return;
    put(c);
  }
}

// An unquoted word starting with `c`; its stopping character stays.
static void read_plain(int c) {
  for (;;) {
    if (c == '\\') {
      c = read_quoted();
      if (c < 0)
        return;  // a backslash-newline ends the word
    }
    put(c);
    c = std::getc(fin);
    if (c < 0)
      return;
    if (std::isspace(c) || c == '{' || c == '}' || c == '#') {
      std::ungetc(c, fin);
      return;
    }
  }
}

void skip_block() {
  if (!fin)
    return;
  discarding = true;
  read_block();
  discarding = false;
  buffer.clear();
}

const char* read_word(int wantbrace) {
  if (!fin)
    return nullptr;
  int c = skip_space();
  if (c < 0)
    return nullptr;
  buffer.clear();
  word_too_long = false;
  if (c == '}' || (c == '{' && wantbrace))
    buffer = char(c);
  else if (c == '{')
    read_block();
  else
    read_plain(c);
  if (word_too_long)
    buffer.clear();
  return buffer.c_str();
}

}  // namespace wfluid
