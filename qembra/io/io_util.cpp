// Shared helpers of the readers and writers: names, counts, conversions.
#include "qembra/io/io_internal.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_structure.h"
#include "qembra/io/linefields.h"
#include "stdsys/filehold.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QEMBRA_NS {
namespace ioutil {

void outofmemory() {
  printf("Error:  Out of memory.\n");
  throw 1;
}

bool makename(char *buffer, const char *base, const char *suffix) {
  std::size_t len = std::strlen(base) + std::strlen(suffix);
  if (len >= QEMBRA_FILENAMESIZE) {
    printf("Input error:  File name too long (%lu characters, at most %d).\n",
           (unsigned long)len, QEMBRA_FILENAMESIZE - 1);
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, base, std::strlen(base));
  std::memcpy(buffer + std::strlen(base), suffix, std::strlen(suffix) + 1);
  return true;
}

FILE *openinput(const char *name) {
  struct stat st;
  if (stat(name, &st) != 0) return nullptr;
  if (!S_ISREG(st.st_mode)) {
    printf("Error:  %s is not a regular file; it is not read.\n", name);
    throw 1;
  }
  // The text as it stands between writes in place: a killed writer's whole
  // text, where it left one, and never a text half written.
  FILE *f = filehold_open_read(name, 60000);
  if (f == nullptr && errno == EWOULDBLOCK) {
    printf("Error:  %s is being written by another process that holds it; it is not read.\n", name);
    throw 1;
  }
  if (f == nullptr && errno == ENODEV) {
    printf("Error:  %s is not a regular file; it is not read.\n", name);
    throw 1;
  }
  return f;
}

long long remainingbytes(FILE *infile) {
  struct stat st;
  if (fstat(fileno(infile), &st) != 0 || !S_ISREG(st.st_mode)) {
    return LLONG_MAX;  // a pipe or device: no size to judge by
  }
  long long pos = (long long)ftello(infile);
  if (pos < 0) pos = 0;
  long long left = (long long)st.st_size - pos;
  return left > 0 ? left : 0;
}

namespace {

// Bytes other than blanks, tabs, carriage returns and line ends from the
// file's current position on, counted up to `enough`: every item holds at
// least one value, so a file of empty lines cannot hold a large count. Read with pread, so the
// stream's own position and buffer stay as they are.
long long denseleft(FILE *infile, long long enough) {
  off_t at = ftello(infile);
  if (at < 0) return LLONG_MAX;
  int fd = fileno(infile);
  long long dense = 0;
  char chunk[1 << 16];
  for (;;) {
    ssize_t got = pread(fd, chunk, sizeof chunk, at);
    if (got < 0) return LLONG_MAX;  // unreadable ahead: judged item by item
    if (got == 0) return dense;
    for (ssize_t k = 0; k < got; k++) {
      char c = chunk[k];
      dense += c != ' ' && c != '\t' && c != '\r' && c != '\n';
    }
    if (dense >= enough) return dense;
    at += got;
  }
}

}  // namespace

int linesleft(FILE *infile) {
  off_t at = ftello(infile);
  if (at < 0) return 0;
  int fd = fileno(infile);
  long long lines = 0;
  char chunk[1 << 16];
  ssize_t got;
  while ((got = pread(fd, chunk, sizeof chunk, at)) > 0) {
    for (ssize_t k = 0; k < got; k++) lines += chunk[k] == '\n';
    at += got;
  }
  return lines < INT_MAX ? (int)lines : INT_MAX;
}

countcheck checkcount(long long count, FILE *infile, long long slack,
                      long long values) {
  if (count < 0) return COUNT_NEGATIVE;
  long long left = remainingbytes(infile);
  if (left < LLONG_MAX - slack) left += slack;
  if (count > 0 && count > left) return COUNT_TOOLARGE;
  // A file padded with blanks has the size but not the items: a large
  // count is held against the bytes that can carry them, before the
  // reader allocates for it.
  constexpr long long kSmallCount = 4096;
  long long need = count * values;
  if (count > kSmallCount && left != LLONG_MAX &&
      denseleft(infile, need - slack) + slack < need) {
    return COUNT_TOOLARGE;
  }
  return COUNT_OK;
}

bool acceptcount(long long count, FILE *infile, const char *filename,
                 const char *what, long long slack, long long values) {
  switch (checkcount(count, infile, slack, values)) {
  case COUNT_OK:
    return true;
  case COUNT_NEGATIVE:
    printf("Input error:  Negative number of %s (%lld) in %s.\n", what, count,
           filename);
    return false;
  case COUNT_TOOLARGE: {
    // Said as reading the items one by one would say it, with what the
    // count asked for.
    printf("  Error:  Unexpected end of file in %s.\n", filename);
    int lines = inputline::linesof(infile);
    if (lines > 0) {
      printf("  The file ends after line %d, short of the %lld %s it declares.\n", lines,
             count, what);
    }
    throw 1;
  }
  }
  return false;
}

void refusenegative(long long count, const char *what, const char *filename) {
  if (count >= 0) return;
  printf("Input error:  Negative number of %s (%lld) in %s.\n", what, count,
         filename);
  throw 1;
}

// The leading number of a field, decimal whatever follows it (the callers
// that take a number from the head of a longer text).
int toint(const char *s, char **end) {
  const char *q = s;
  while (*q == ' ' || *q == '\t') q++;
  if (*q == '+' && q[1] >= '0' && q[1] <= '9') q++;
  long long v = 0;
  std::from_chars_result r = std::from_chars(q, q + std::strlen(q), v, 10);
  if (end != nullptr) *end = const_cast<char *>(r.ec == std::errc::invalid_argument ? s : r.ptr);
  if (r.ec == std::errc::invalid_argument) return 0;
  if (r.ec == std::errc::result_out_of_range) return *q == '-' ? INT_MIN : INT_MAX;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

int toint(const char *s) { return toint(s, nullptr); }

double toreal(const char *s) {
  const char *q = s;
  while (*q == ' ' || *q == '\t') q++;
  if (*q == '+' && ((q[1] >= '0' && q[1] <= '9') || q[1] == '.')) q++;
  double v = 0.0;
  std::from_chars(q, q + std::strlen(q), v, std::chars_format::general);
  return v;
}

int truncint(double v) {
  if (std::isnan(v)) return 0;
  if (v >= (double)INT_MAX) return INT_MAX;
  if (v <= (double)INT_MIN) return INT_MIN;
  return (int)v;
}

bool isutf16(FILE *infile) {
  unsigned char head[2];
  std::size_t got = fread(head, 1, sizeof head, infile);
  rewind(infile);
  return got == 2 && ((head[0] == 0xFF && head[1] == 0xFE) ||
                      (head[0] == 0xFE && head[1] == 0xFF));
}

}  // namespace ioutil

}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace ioutil {

void readheader(qembraio &io, char *stringptr, int *values, int n) {
  for (int i = 0; i < n; i++) {
    if (i > 0) stringptr = io.findnextnumber(stringptr);
    if (*stringptr == '\0') return;
    values[i] = toint(stringptr);
  }
}

void readindices(qembraio &io, linefields &f, int *dest, int n,
                 const char *kind, int item, const char *filename) {
  long long lo = io.firstnumber;
  long long hi = lo + (long long)io.numberofpoints;
  for (int j = 0; j < n; j++) {
    int v = 0;
    if (!f.integer(&v)) {
      printf("Error:  %s %d is missing vertex %d in %s.\n", kind, item, j + 1,
             filename);
      throw 1;
    }
    if (v < lo || v >= hi) {
      printf("Error:  %s %d has an invalid vertex index.\n", kind, item);
      printf("  Its vertex %d on line %d in file %s is %d; the points are "
             "numbered %lld to %lld.\n", j + 1, f.linenumber(), filename, v, lo,
             hi - 1);
      throw 1;
    }
    // A repeated corner makes a flat element the mesh cannot hold (the
    // nodes of a second-order tetrahedron beyond its corners are not
    // corners).
    for (int k = 0; k < j && j < 4; k++) {
      if (dest[k] != v) continue;
      printf("Error:  %s %d on line %d in file %s repeats the vertex %d.\n",
             kind, item, f.linenumber(), filename, v);
      throw 1;
    }
    dest[j] = v;
  }
}

// Points numbered otherwise would be taken in line order under numbers
// they do not have.
bool checkpointindex(int &firstnumber, const linefields &f, std::size_t i,
                     int index) {
  if (i == 0) {
    if (index == 0 || index == 1) {
      firstnumber = index;
      return true;
    }
    printf("Error:  Point index %d on line %d in file %s; points are numbered "
           "from 0 or 1.\n", index, f.linenumber(), f.filename());
    return false;
  }
  long long expected = (long long)firstnumber + (long long)i;
  if (index == expected) return true;
  printf("Error:  Point index %d on line %d in file %s; point %lld is due "
         "there (points are numbered in order).\n", index, f.linenumber(),
         f.filename(), expected);
  return false;
}

void readitemindex(linefields &f) {
  int index = 0;
  f.integer(&index);
}

}  // namespace ioutil
}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace ioutil {

const char *formatreal(char *buf, double v, int precision) {
  for (int digits = precision; digits <= 17; digits++) {
    snprintf(buf, kRealBufSize, "%.*g", digits, v);
    double back = std::strtod(buf, nullptr);
    if (std::memcmp(&back, &v, sizeof v) == 0 || (std::isnan(v) && std::isnan(back))) {
      break;
    }
  }
  return buf;
}

namespace {

// The surface formats separate their values by blanks only: a comma is
// part of a field, so "1,5" is refused as no number instead of read as two.
bool isseparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isfieldend(char c) { return c == '\0' || c == '#' || isseparator(c); }

// The value field at p of a line: a finite number that ends at a
// separator (the one number reader of every format). False for a word,
// "inf", "nan" or a number glued to other text.
bool readfinite(const char *p, double *v) { return scanreal(p, false, v); }

}  // namespace

char *nextfield(char *p) {
  while (!isfieldend(*p)) p++;
  while (isseparator(*p)) p++;
  if (*p == '#') *p = '\0';
  return p;
}

namespace {

// A decimal integer field within the int range.
bool readdecimal(const char *p, int *v) {
  long long d = 0;
  if (!scaninteger(p, false, &d) || d < INT_MIN || d > INT_MAX) return false;
  *v = (int)d;
  return true;
}

void invalidnumber(const char *p, const char *where) {
  int len = 0;
  while (len < 40 && !isfieldend(p[len])) len++;
  printf("Error:  Invalid number \"%.*s\" %s.\n", len, p, where);
}

}  // namespace

int readdecimals(char *&p, int *dest, int n, const char *where) {
  for (int j = 0; j < n; j++) {
    if (j > 0) p = nextfield(p);
    if (*p == '\0' || *p == '#') return j;
    if (!readdecimal(p, &dest[j])) {
      invalidnumber(p, where);
      return -1;
    }
  }
  if (n > 0) p = nextfield(p);
  return n;
}

int readreals(char *&p, double *dest, int n, const char *where) {
  for (int j = 0; j < n; j++) {
    if (j > 0) p = nextfield(p);
    if (*p == '\0' || *p == '#') return j;
    if (!readfinite(p, &dest[j])) {
      invalidnumber(p, where);
      return -1;
    }
  }
  if (n > 0) p = nextfield(p);
  return n;
}

}  // namespace ioutil
}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace ioutil {

bool checkfacetindices(const qembraio &io, const char *filename,
                       bool segments, const std::vector<int> *lines) {
  long long lo = io.firstnumber;
  long long hi = lo + (long long)(io.numberofpoints > 0 ? io.numberofpoints : 0);
  if (io.facetlist == nullptr) return true;
  for (int i = 0; i < io.numberoffacets; i++) {
    const qembraio::facet &f = io.facetlist[i];
    if (f.polygonlist == nullptr) continue;
    for (int k = 0; k < f.numberofpolygons; k++) {
      const qembraio::polygon &poly = f.polygonlist[k];
      if (poly.vertexlist == nullptr) continue;
      for (int j = 0; j < poly.numberofvertices; j++) {
        int v = poly.vertexlist[j];
        if (v >= lo && v < hi) continue;
        // Facets (and the segments of a 2-D file) counted from 1 in the
        // order of the file.
        printf("Error:  %s %d has an invalid vertex index %d in %s.\n",
               segments ? "Segment" : "Facet",
               segments ? k + 1 : i + 1, v, filename);
        if (lines != nullptr && (std::size_t)i < lines->size()) {
          printf("  It stands on line %d.\n", (*lines)[(std::size_t)i]);
        }
        return false;
      }
    }
  }
  return true;
}

}  // namespace ioutil
}  // namespace QEMBRA_NS
