// Token streams: a text file read as blank-separated words (blank, tab,
// carriage return and line feed separate), skipping comment lines, empty
// lines and lines of blanks, so that keyword-driven formats parse with
// three calls: expect a word, try a word, take the next token.
//
// Lines come whole from the one line reader (stdsys/textline.h): LF, CRLF
// and a lone CR end a line, a byte-order mark before the first is skipped,
// and a token is never cut, from a file or a pipe alike. A line holding a
// zero byte, or longer than the reader holds, ends the stream with the
// refusal said (`refusal`) and its line named. Tokens point into the
// stream's line and stay valid until the next line is read. The file
// belongs to the caller: destroy the stream before closing it.
#ifndef STDSYS_TOKENSTREAM_H
#define STDSYS_TOKENSTREAM_H

#include <cstdio>
#include <string>

struct struct_tks {
  std::string* line;  // the current line, whole
  FILE* file;     // not owned
  int lineno;     // lines read so far
  int newline;    // the next token must come from a new line
  char* pushed;   // given back by tksTry, returned next
  int comment;    // lines beginning with it are skipped; '#' at creation
  int end;        // the stream has ended; never cleared
  char* position; // where the current line's next token is looked for
  // Why the stream ended before the file did, to follow "line <lineno> ":
  // "holds a zero byte; a text file holds none"; null while none.
  char const* refusal;
};

struct_tks* tksCreate(FILE* f);
void tksDestroy(struct_tks* s);
// The next token, or null at the end.
char* tksGetToken(struct_tks* s);
// 1 when the next token is word; otherwise 0 and the token is given back.
int tksTry(struct_tks* s, char const* word);
// 1 when the next token is word; otherwise 0 with an error message.
int tksExpect(struct_tks* s, char const* word);
// Sets the end flag when the file is at its end; returns the flag.
int tksEnd(struct_tks* s);
void tksSetComment(struct_tks* s, int c);
void tksError(struct_tks* s, char const* text);

#endif
