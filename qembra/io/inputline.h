// The line buffer of the readers: it grows to the longest line read into it,
// up to a bound, so a line is one record, never two.
#include "qembra/qembra_ns.h"
// One guard per version: 1.4.1 reads its lines with these too.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_IO_INPUTLINE_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_IO_INPUTLINE_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_IO_INPUTLINE_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_IO_INPUTLINE_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_IO_INPUTLINE_H
#else
#define QEMBRA143_IO_INPUTLINE_H
#endif

#include <cstddef>
#include <cstdio>
#include <string>

#include "stdsys/textline.h"

namespace QEMBRA_NS {

// The longest line a reader takes: far beyond any line of a text mesh
// (a polygon of a million corners), so that only what is no text is refused.
constexpr std::size_t kMaxLineSize = kTextLineMax;

class inputline {
public:
  inputline() = default;
  ~inputline() = default;
  inputline(const inputline &) = delete;
  inputline &operator=(const inputline &) = delete;
  // The last line read (empty before the first), zero-terminated.
  char *data() { return text_.empty() ? empty_ : &text_[0]; }
  // Bytes of the last line read, its newline included.
  std::size_t length() const { return text_.size(); }
  // Reads the next whole line; false at the end of the file with nothing
  // read. A leading UTF-8 byte-order mark is no part of the first line. A
  // line that holds a zero byte or is longer than kMaxLineSize is refused
  // naming the file and the line, and an exhausted heap prints the
  // out-of-memory error; each throws 1.
  bool read(FILE *infile);
  // Lines read so far: the number of the last line read, for messages.
  int number() const { return number_; }
  // The file the lines come from, as the reader names it (null until a
  // reader names it); set by readnumberline when it is given a name.
  const char *name() const { return name_ != nullptr ? name_ : "(unnamed)"; }
  void setname(const char *name) { name_ = name; }
  // The lines read next are numbered as lines of the file: for a reader
  // that takes over an open file whose head another one read.
  void continuefrom(FILE *infile);
  // The lines of the whole file (a last one without a line end counted),
  // the file left where it stood; 0 where it cannot be positioned.
  static int linesof(FILE *infile);
  // Whether number() counts the lines of one file: not for a line shared by
  // the readers of any file.
  bool counted() const { return counted_; }
  void setuncounted() { counted_ = false; }

private:
  std::string text_;
  int number_ = 0;
  bool counted_ = true;
  const char *name_ = nullptr;
  char empty_[1] = {'\0'};
};

// The line functions of every version's readers (each exchange structure
// reaches them under its own name). readline: the next line that holds
// more than blanks and tabs, null at the end of the file; the line counter,
// when given, counts every read, the one meeting the end too.
// readnumberline: the next line with a number, at its first number; at the
// end of the file null, or with a file name "  Error:  Unexpected end of
// file in %s." and throw 1. The forms on a fixed buffer of
// kFixedLineSize bytes (callers outside the readers) get a long line's head.
constexpr std::size_t kFixedLineSize = 1024;
char *readline(inputline &line, FILE *infile, int *linenumber);
char *readnumberline(inputline &line, FILE *infile, const char *infilename);
// readvalueline: the next line that holds more than blanks and a comment,
// at its first other character: a data line whose values are all read,
// so that a line of words is refused rather than passed over. At the end
// of the file "  Error:  Unexpected end of file in %s." and throw 1.
char *readvalueline(inputline &line, FILE *infile, const char *infilename);
char *readline(char *string, FILE *infile, int *linenumber);
char *readnumberline(char *string, FILE *infile, const char *infilename);
// Fields are separated by blanks, tabs, commas and (here only) semicolons:
// the start of the next field.
char *findnextfield(char *string);
// The start of the next number of the line, or its end; a "#" there is cut.
char *findnextnumber(char *string);

}  // namespace QEMBRA_NS

#endif
