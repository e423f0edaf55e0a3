// Reading lines and scanning their fields: every reader of every generator
// version gets its lines, whole, and its values from here.
#include "qembra/io/inputline.h"
#include "qembra/io/linefields.h"
#include "qembra/io/io_internal.h"
#include "qembra/mesh/mesh_containers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/types.h>

namespace QEMBRA_NS {

// Lines come whole from the toolbox's line reader; a zero byte or a line
// beyond kMaxLineSize is refused here in the generator's words.
bool inputline::read(FILE *infile) {
  TextLine status;
  try {
    status = textline_read(infile, text_, number_ == 0);
  } catch (const std::bad_alloc &) {
    ioutil::outofmemory();
    throw 1;
  }
  if (status == TextLine::end) return false;
  if (status == TextLine::too_long) {
    printf("Error:  Line %d of file %s is longer than %zu bytes; it is not "
           "read.\n", number_ + 1, name(), kMaxLineSize);
    throw 1;
  }
  number_++;
  if (status == TextLine::utf16) {
    printf("Error:  File %s is text in UTF-16; only UTF-8 text is read.\n", name());
    throw 1;
  }
  if (status == TextLine::zero_byte) {
    printf("Error:  Line %d of file %s holds a zero byte; a text file holds "
           "none.\n", number_, name());
    throw 1;
  }
  return true;
}

void inputline::continuefrom(FILE *infile) {
  number_ = 0;
  off_t at = ftello(infile);
  if (at <= 0 || fseeko(infile, 0, SEEK_SET) != 0) return;
  char chunk[4096];
  off_t left = at;
  char last = '\0';  // a line ends at a newline or at a lone return
  while (left > 0) {
    std::size_t want = left < (off_t)sizeof chunk ? (std::size_t)left : sizeof chunk;
    std::size_t got = fread(chunk, 1, want, infile);
    if (got == 0) break;
    for (std::size_t k = 0; k < got; k++) {
      number_ += chunk[k] == '\n' ? last != '\r' : chunk[k] == '\r';
      last = chunk[k];
    }
    left -= (off_t)got;
  }
  fseeko(infile, at, SEEK_SET);
}

namespace {

// The end of the file where a line is due; the last line read names where
// the file stops short.
[[noreturn]] void unexpectedend(const inputline &line, const char *infilename) {
  printf("  Error:  Unexpected end of file in %s.\n", infilename);
  if (line.counted() && line.number() > 0) {
    printf("  The file ends after line %d.\n", line.number());
  }
  throw 1;
}

}  // namespace

int inputline::linesof(FILE *infile) {
  off_t at = ftello(infile);
  if (at < 0 || fseeko(infile, -1, SEEK_END) != 0) return 0;
  int last = getc(infile);  // the file stands at its end now
  inputline counter;
  counter.continuefrom(infile);
  fseeko(infile, at, SEEK_SET);
  return counter.number_ + (last != '\n' && last != '\r');
}

char *readline(inputline &line, FILE *infile, int *linenumber) {
  char *result;
  do {
    bool got = line.read(infile);
    if (linenumber != nullptr) (*linenumber)++;
    if (!got) return nullptr;
    result = line.data();
    while (*result == ' ' || *result == '\t') result++;
    // A line of only blanks up to its end (a last line without newline).
  } while (*result == '\0');
  return result;
}

char *readnumberline(inputline &line, FILE *infile, const char *infilename) {
  if (infilename != nullptr) line.setname(infilename);
  char *result;
  do {
    if (!line.read(infile)) {
      if (infilename != nullptr) unexpectedend(line, infilename);
      return nullptr;
    }
    result = line.data();
    while (*result != '\0' && *result != '#' &&
           !ioutil::isnumberstart(*result)) {
      result++;
    }
  } while (*result == '#' || *result == '\0');
  return result;
}

char *readvalueline(inputline &line, FILE *infile, const char *infilename) {
  if (infilename != nullptr) line.setname(infilename);
  char *result;
  do {
    if (!line.read(infile)) unexpectedend(line, line.name());
    result = line.data();
    while (*result == ' ' || *result == '\t' || *result == '\r' ||
           *result == '\n') {
      result++;
    }
  } while (*result == '#' || *result == '\0');
  return result;
}

namespace {

// The fixed buffers of callers outside the generator's readers get the
// head of a whole line: a longer line is cut, its rest is never read as a
// further line.
char *intobuffer(char *string, inputline &line, char *found) {
  if (found == nullptr) return nullptr;
  std::size_t offset = (std::size_t)(found - line.data());
  std::size_t keep = line.length();
  if (keep > kFixedLineSize - 1) keep = kFixedLineSize - 1;
  if (offset < keep) {
    std::memcpy(string, line.data(), keep);
    string[keep] = '\0';
    return string + offset;
  }
  std::strncpy(string, found, kFixedLineSize - 1);
  string[kFixedLineSize - 1] = '\0';
  return string;
}

inputline &sharedline() {
  static thread_local inputline line;
  line.setuncounted();
  return line;
}

}  // namespace

char *readline(char *string, FILE *infile, int *linenumber) {
  inputline &line = sharedline();
  return intobuffer(string, line, readline(line, infile, linenumber));
}

char *readnumberline(char *string, FILE *infile, const char *infilename) {
  inputline &line = sharedline();
  return intobuffer(string, line, readnumberline(line, infile, infilename));
}

// Field scanning.

char *findnextfield(char *string) {
  char *result = string;
  while (*result != '\0' && *result != ' ' && *result != '\t' &&
         *result != ',' && *result != ';') {
    result++;
  }
  while (*result == ' ' || *result == '\t' || *result == ',' ||
         *result == ';') {
    result++;
  }
  return result;
}

char *findnextnumber(char *string) {
  char *result = string;
  while (*result != '\0' && *result != '#' && *result != ' ' &&
         *result != '\t' && *result != ',') {
    result++;
  }
  while (*result != '\0' && *result != '#' &&
         !ioutil::isnumberstart(*result)) {
    result++;
  }
  if (*result == '#') *result = '\0';
  return result;
}

}  // namespace QEMBRA_NS

// Values of a line: the decimal number reader and the field cursor.

namespace QEMBRA_NS {
namespace ioutil {

namespace {

bool isfieldblank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isfielddigit(char c) { return c >= '0' && c <= '9'; }

// std::from_chars takes no '+' (strtod did): a sign followed by what is
// not a digit or a point is no number at all.
const char *unsignedstart(const char *p) {
  if (*p != '+') return p;
  return (isfielddigit(p[1]) || p[1] == '.') ? p + 1 : nullptr;
}

}  // namespace

bool isvalueend(char c, bool commas) {
  return c == '\0' || c == '#' || isfieldblank(c) ||
         (commas && (c == ',' || c == ';'));
}

bool scaninteger(const char *p, bool commas, long long *v) {
  const char *q = unsignedstart(p);
  if (q == nullptr) return false;
  const char *end = q + std::strlen(q);
  long long d = 0;
  std::from_chars_result r = std::from_chars(q, end, d, 10);
  if (r.ec != std::errc() || !isvalueend(*r.ptr, commas)) return false;
  *v = d;
  return true;
}

bool scanreal(const char *p, bool commas, double *v) {
  const char *q = unsignedstart(p);
  // A leading letter is a word ("nan", "inf"), which from_chars would read.
  if (q == nullptr || !(isfielddigit(*q) || *q == '.' || *q == '-')) return false;
  if (*q == '-' && !(isfielddigit(q[1]) || q[1] == '.')) return false;
  const char *end = q + std::strlen(q);
  double d = 0.0;
  std::from_chars_result r =
      std::from_chars(q, end, d, std::chars_format::general);
  if (r.ec != std::errc() || !isvalueend(*r.ptr, commas) || !std::isfinite(d)) {
    return false;
  }
  *v = d;
  return true;
}

linefields::linefields(inputline &line, char *p) : line_(line), p_(p) {
  if (p_ == nullptr) p_ = line_.data() + std::strlen(line_.data());
  skipseparators();
  checkdecimalcomma();
}

void linefields::skipseparators() {
  while (*p_ == ' ' || *p_ == '\t' || *p_ == ',' || *p_ == ';' ||
         *p_ == '\r' || *p_ == '\n') {
    p_++;
  }
  if (*p_ == '#') *p_ = '\0';
}

// "1,5 2,5 3,5" would otherwise read as six values, and "1 0,1" as three.
// On a line whose values blanks also separate, a comma joining two digits
// is a decimal comma when another field follows its field or when its
// field holds no other comma. A line that commas alone separate ("0,0,0"),
// or a last column list after a blank ("0\t0,0,0"), is read as the format
// allows.
void linefields::checkdecimalcomma() const {
  const char *begin = p_, *end = p_;
  while (*end != '\0' && *end != '#') end++;
  while (end > begin && isfieldblank(end[-1])) end--;
  if (std::find_if(begin, end, isfieldblank) == end) return;
  for (const char *start = begin; start < end;) {
    const char *stop = std::find_if(start, end, isfieldblank);
    long commas = std::count(start, stop, ',');
    for (const char *q = start + 1; q + 1 < stop; q++) {
      if (*q != ',' || !isfielddigit(q[-1]) || !isfielddigit(q[1])) continue;
      if (stop == end && commas > 1) break;
      int len = (int)std::min<long>(40, std::find(start, stop, '#') - start);
      printf("Error:  Decimal comma in \"%.*s\" on line %d in file %s; "
             "numbers are written with a point.\n", len, start,
             line_.number(), line_.name());
      throw 1;
    }
    start = stop;
    while (start < end && isfieldblank(*start)) start++;
  }
}

void linefields::invalid() const {
  int len = 0;
  while (len < 40 && !isvalueend(p_[len], true)) len++;
  printf("Error:  Invalid number \"%.*s\" on line %d in file %s.\n", len, p_,
         line_.number(), line_.name());
  throw 1;
}

bool linefields::integer(int *v) {
  if (!more()) return false;
  long long d = 0;
  if (!scaninteger(p_, true, &d) || d < INT_MIN || d > INT_MAX) invalid();
  *v = (int)d;
  while (!isvalueend(*p_, true)) p_++;
  skipseparators();
  return true;
}

bool linefields::real(double *v) {
  if (!more()) return false;
  if (!scanreal(p_, true, v)) invalid();
  while (!isvalueend(*p_, true)) p_++;
  skipseparators();
  return true;
}

void linefields::mark(char c) {
  if (*p_ != c || !isvalueend(p_[1], true)) return;
  p_++;
  skipseparators();
}

void linefields::end(const char *what) {
  if (!more()) return;
  // A value that the line's one comma parts from the last one ("0,3" where
  // one value is due) is that value's decimal comma.
  const char *start = p_;
  if (start - line_.data() >= 2 && start[-1] == ',' && isfielddigit(start[-2]) &&
      isfielddigit(*start) && std::count((const char *)line_.data(), start, ',') == 1) {
    start -= 2;
    while (start > line_.data() && !isvalueend(start[-1], true)) start--;
    int len = (int)(p_ - start);
    while (len < 40 && !isvalueend(start[len], true)) len++;
    printf("Error:  Decimal comma in \"%.*s\" on line %d in file %s; numbers "
           "are written with a point.\n", len, start, line_.number(),
           line_.name());
    throw 1;
  }
  int len = 0;
  while (len < 40 && !isvalueend(p_[len], true)) len++;
  printf("Error:  Unexpected value \"%.*s\" on line %d in file %s; the line "
         "holds %s only.\n", len, p_, line_.number(), line_.name(), what);
  throw 1;
}

void linefields::nextline(FILE *infile) {
  p_ = readnumberline(line_, infile, line_.name());
  skipseparators();
  checkdecimalcomma();
}

void readheaderfields(inputline &line, char *p, int *values, int n,
                      const char *what) {
  linefields f(line, p);
  for (int i = 0; i < n && f.integer(&values[i]); i++) {
  }
  f.end(what);
}

namespace {

// Three finite values and nothing else on the line at p.
bool isapointline(char *p) {
  int n = 0;
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
    if (*p == '\0' || *p == '#') return n == 3;
    double v = 0.0;
    if (!scanreal(p, false, &v)) return false;
    while (!isvalueend(*p, false)) p++;
    n++;
  }
}

}  // namespace

bool refusetrailingplc(inputline &line, FILE *infile, const char *filename) {
  bool pointseen = false;
  while (line.read(infile)) {
    char *p = line.data();
    while (isfieldblank(*p)) p++;
    if (*p == '\0' || *p == '#') continue;
    if (!pointseen && isapointline(p)) {
      pointseen = true;
      continue;
    }
    printf("Error:  Unexpected data on line %d in file %s; the file declares "
           "fewer items.\n", line.number(), filename);
    return false;
  }
  return true;
}

bool refusetrailingvalues(inputline &line, FILE *infile, const char *filename) {
  while (line.read(infile)) {
    const char *p = line.data();
    while (isfieldblank(*p)) p++;
    if (*p == '\0' || *p == '#') continue;
    printf("Error:  Unexpected data on line %d in file %s; the file declares "
           "fewer items.\n", line.number(), filename);
    return false;
  }
  return true;
}

}  // namespace ioutil
}  // namespace QEMBRA_NS
