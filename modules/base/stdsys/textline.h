// Lines of a text file as every reader of text takes them: LF, CRLF and a
// lone CR each end a line, a UTF-8 byte-order mark before the first line is
// no part of it, a line is read whole however long up to a bound, and a
// zero byte (no text holds one) or a line beyond the bound is refused, so
// that no reader cuts a line into two records or reads a line's head alone.
#ifndef STDSYS_TEXTLINE_H
#define STDSYS_TEXTLINE_H

#include <cstddef>
#include <cstdio>
#include <string>

// The longest line taken: far beyond any line of a text file (a polygon of
// a million corners), so that only what is no text is refused.
constexpr std::size_t kTextLineMax = (std::size_t)64 << 20;

enum class TextLine { line, end, zero_byte, too_long, utf16 };

// Reads the next line of f into `line`, its line end kept: "\n" after LF,
// "\r\n" after CRLF and after a lone CR; none when the file ends without
// one. Bytes are taken one by one, so the file stands right after the line
// (a binary block may follow). `first`: the line is the file's first, and
// a byte-order mark opening it is dropped, and one of UTF-16 refuses the
// file (`utf16`). `end` when nothing was left to read; `zero_byte` after
// the whole line was read; `too_long` when the line reached kTextLineMax
// bytes (its rest is not read).
TextLine textline_read(FILE* f, std::string& line, bool first);

// The same rule over a whole text in memory, for a reader that takes a
// file at once: a byte-order mark opening it is dropped; `utf16` or
// `zero_byte` refuse it, `line` then saying which line (1 for the first).
// Line ends stay as they are (the caller's reader takes CR and CRLF).
TextLine textline_check_text(std::string& text, std::size_t& line);

// The line without its line end.
std::size_t textline_content(std::string const& line);

// Why a line is refused, to follow "line <n> ..." in a message: "holds a
// zero byte; a text file holds none", "is longer than 67108864 bytes; it is
// not read", "is text in UTF-16; only UTF-8 text is read". Empty for a
// line read.
char const* textline_refusal(TextLine status);

#endif
