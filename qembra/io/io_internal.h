// Helpers shared by the readers and writers of qembraio (not installed API).
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_IO_INTERNAL_H
#define QEMBRA142_IO_INTERNAL_H

#include <cstddef>
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "stdsys/wholefile.h"

namespace QEMBRA_NS {
namespace ioutil {

// Prints the out-of-memory message and throws 1.
[[noreturn]] void outofmemory();

// Whether the file begins with a UTF-16 byte-order mark: text every other
// byte of which is a zero, told as such rather than as a binary file (the
// file is set back to its start).
bool isutf16(FILE *infile);

// Array new that turns an exhausted heap into the generator's own error.
// Counts are checked by the callers; n * sizeof(T) is computed in size_t.
// The items are zeroed, so nested pointers start out null and a reader that
// stops half-way leaves nothing that deinitialize() could not free.
template <class T>
T *allocarray(std::size_t n) {
  try {
    return new T[n > 0 ? n : 1]();
  } catch (const std::bad_alloc &) {
    outofmemory();
  }
}

// The switch 'o' at word[*j]: "o2" asks for second-order elements (*order
// becomes 2, *j moves onto the digit); a lone o, or an o with another
// digit, is passed over in silence.
inline void scanelementorder(const char *word, int *j, int *order) {
  if (word[*j + 1] == '2') {
    *order = 2;
    (*j)++;
  }
}

// Builds base + suffix into a buffer of QEMBRA_FILENAMESIZE bytes. A name
// that does not fit is refused with an input error (false); nothing is cut.
bool makename(char *buffer, const char *base, const char *suffix);

// Opens a file to read, or null when it cannot be opened (the caller says
// so as its format does). A name that is there but is no regular file (a
// FIFO, a device, a folder) prints "Error:  <name> is not a regular file;
// it is not read." and throws 1, without waiting for a writer or reading
// a stream that never ends.
FILE *openinput(const char *name);

// Bytes between the current position of an open file and its end.
long long remainingbytes(FILE *infile);

// Line ends between the current position of an open file and its end
// (the stream's position is kept): where a file that cannot hold its
// counts ends, for the message.
int linesleft(FILE *infile);

// A declared count of items that each take at least one byte of the file:
// negative counts and counts beyond what is left of the file make the file
// malformed before anything is allocated.
enum countcheck { COUNT_OK, COUNT_NEGATIVE, COUNT_TOOLARGE };
// `slack` counts bytes already read that may still hold items (the rest of
// the current line).
// `values` is how many bytes that are no blanks an item needs at least
// (kPointValues for a point): a large count is held against them.
countcheck checkcount(long long count, FILE *infile, long long slack = 0,
                      long long values = 1);

// A point holds three coordinates, each at least one byte that is no blank,
// so a few values cannot make a reader reserve room for many points.
constexpr long long kPointValues = 3;
// A facet holds at least a count and one vertex.
constexpr long long kFacetValues = 2;

// The usual reaction in the native formats: a negative count prints an input
// error and yields false; a count the file cannot hold ends at the file's end
// just as reading it item by item would (message and throw 1).
bool acceptcount(long long count, FILE *infile, const char *filename,
                 const char *what, long long slack = 0, long long values = 1);

// A negative count of a section is refused, not taken as an empty one:
// "Input error:  Negative number of <what> (<count>) in <file>." and throw 1.
void refusenegative(long long count, const char *what, const char *filename);

// Number conversions at the head of a text: decimal integers ("010" is
// ten), clamped to the int range; reals in decimal or exponent notation;
// reals truncated toward zero to an int. Whole value fields are read with
// linefields (linefields.h), which refuses what these would cut.
int toint(const char *s);
int toint(const char *s, char **end);
double toreal(const char *s);
int truncint(double v);

// A real in the writers' form: printf's "%.<precision>g" when that reads
// back as the same double, else the fewest further digits that do (at most
// 17). Stored files keep their form wherever it already was exact. buf holds
// at least kRealBufSize bytes; returns buf.
constexpr std::size_t kRealBufSize = 32;
const char *formatreal(char *buf, double v, int precision);

// Position of the next value field after the one at p: unlike
// findnextnumber, a word there is not stepped over (it is the position),
// so a reader can refuse it instead of taking the next number in its place.
// The terminating zero (or a comment's "#", which is cut) ends the line.
char *nextfield(char *p);

// An open file that is closed on every way out of a reader, the thrown
// input errors included.
class filehandle {
public:
  explicit filehandle(FILE *f) : f_(f) {}
  ~filehandle() { close(); }
  filehandle(const filehandle &) = delete;
  filehandle &operator=(const filehandle &) = delete;
  operator FILE *() const { return f_; }
  void close() {
    if (f_ != nullptr) fclose(f_);
    f_ = nullptr;
  }

private:
  FILE *f_;
};

// An output file written whole, under a temporary name beside it that is
// renamed over the name only when complete: a write that fails (a full
// disk, a file size limit) leaves an older file of that name as it was and
// no partial file.
class outputfile {
public:
  outputfile() = default;
  // Closes and renames a file still open, unless it is left by an
  // exception: an unfinished file is dropped.
  ~outputfile();
  outputfile(const outputfile &) = delete;
  outputfile &operator=(const outputfile &) = delete;
  // Creates name; false after the message of createfailed.
  bool open(const char *name);
  operator FILE *() const { return file_.get(); }
  // Closes and renames (nothing when not open); false after the message.
  bool close();
  // Removes the file being written; an older file stays.
  void drop() { file_.drop(); }

private:
  WholeFile file_;
  int exceptions_ = std::uncaught_exceptions();
};

// "File I/O Error:  Cannot create file <name>." and the system's reason on
// a line of its own.
void createfailed(const char *name, const char *reason);

// Character classes of the scanners.
inline bool isnumberstart(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace ioutil

class qembraio;
class inputline;

namespace ioutil {
class linefields;

// Surface formats: the name with its suffix (appended unless present);
// false after a message for an empty or too long name.
bool surfacename(char *buf, const char *filename, const char *suffix);
// The surface file: named as surfacename does, opened and announced
// ("Opening <name>."), or null after `failure` (a format with the name).
FILE *opensurface(char *buf, const char *filename, const char *suffix,
                  const char *failure);
constexpr const char *kUnableToOpen = "Error:  Unable to open file %s\n";
bool isemptyline(const char *p);
// "on line <n> in file <name>", for readreals; valid until the next call.
const char *online(int linenumber, const char *filename);
// Position of the first number at or after p, or the terminating zero.
char *firstnumberat(qembraio &io, char *p);
// Next line that holds something, or null at the end of the file.
char *nextnonempty(qembraio &io, inputline &line, FILE *infile,
                   int *linenumber);

}  // namespace ioutil

// The point list of load_node_call on the line reader of the file's head
// (so messages give the file's line numbers); a list that fails is
// dropped whole.
bool loadpoints(qembraio &io, inputline &line, FILE *infile, int markers,
                const char *infilename);

// Reads the header of a point file (the rbox form included) into io;
// false after the input error of a dimension other than 2 or 3.
bool readnodeheader(qembraio &io, inputline &line, FILE *infile,
                    const char *infilename, int *markers);

namespace ioutil {

// Reads up to n integers of a header line that starts at stringptr; values
// beyond the end of the line keep what the caller put in as defaults.
void readheader(qembraio &io, char *stringptr, int *values, int n);

// Reads the next n point indices of a line, each checked against the
// structure's point range and against the ones before it; a missing, bad
// or repeated index throws 1 after its message.
void readindices(qembraio &io, linefields &f, int *dest, int n,
                 const char *kind, int item, const char *filename);
// The index column of point i: the first point's index (0 or 1) becomes
// the file's first number, and every later point carries the next one;
// false after the message naming the line otherwise.
bool checkpointindex(int &firstnumber, const linefields &f, std::size_t i,
                     int index);
// The index column of an item line (.ele, .face, .edge, .vol): a number,
// not used.
void readitemindex(linefields &f);

// Checks every vertex index of the facets against firstnumber and
// numberofpoints, before any mesh code can use one; prints
// "Error:  Facet <n> has an invalid vertex index <v> in <file>." (facets
// counted from 1 in file order) and returns false at the first bad one.
// With `segments`, the polygons of the single facet a 2-D .poly file makes
// are its segments and are named so. With `lines` (the line of each facet),
// a second line names the facet's line in the file.
bool checkfacetindices(const qembraio &io, const char *filename,
                       bool segments = false,
                       const std::vector<int> *lines = nullptr);

// Reads up to n real values (coordinates, attributes) from the field at p
// on, leaving p at the field after the last one read. Returns n when all
// were there, the position (0-based) of the first missing one for the
// caller's own message, or -1 after printing
// "Error:  Invalid number "<text>" <where>.\n" for a value that is no finite
// number; such a value is never stepped over.
int readreals(char *&p, double *dest, int n, const char *where);

// The same for integers in the foreign surface formats, which are decimal
// only: "010" is ten, "0x10" is no integer, and a value beyond the int range
// is refused rather than wrapped or clamped.
int readdecimals(char *&p, int *dest, int n, const char *where);

// Surface formats: the lists for nverts points and nfaces facets (counts
// set once their lists exist).
void allocsurface(qembraio &io, int nverts, int nfaces);

// One face of a surface file into facet `index`: at p the number of corners,
// then the corner indices; what follows them is ignored. False after
// "Syntax error reading polygon ...", an invalid number or a face of one
// corner. A face of two corners is kept: it is a segment to the generator.
bool readsurfaceface(qembraio &io, char *p, int index, int linenumber,
                     const char *filename);

// After the indices were checked: false after naming the first facet whose
// polygon repeats a corner or crosses itself, and the line it stands on
// (lines[i] for facet i).
bool checksurfacepolygons(const qembraio &io, const std::vector<int> &lines,
                          const char *filename);

// After the last item of a surface file: the first line that holds more
// than blanks (or, with `comments`, a comment) is extra text, which
// refuses the file (false after the message, whose second line says why:
// `why`).
bool refuseextratext(qembraio &io, inputline &line, FILE *infile,
                     int *linenumber, const char *filename, bool comments,
                     const char *why = "The file holds more than its header declares.");

// The counts read against those declared; false after the message.
bool checksurfacecounts(int nverts, int readverts, int nfaces, int readfaces,
                        const char *filename);

// The writers' lines (io_savelines.cpp), the same in every version.
// createoutput announces and creates base + suffix in out; false after a
// message when the name is too long, a list to write is missing (`missing`
// names it; the file is then not created) or the file cannot be created.
bool createoutput(outputfile &out, const char *base, const char *suffix, const char *message,
                  const char *missing = nullptr);
// `name` for a list that `count` says holds items but that is null.
const char *missinglist(const void *list, int count, const char *name);
// " <separator><real>" in the writers' form.
void writereal(FILE *fout, const char *separator, double v, int precision);
// Header and item lines, items numbered from `first`; coordinates are 3 a
// point in both dimensions (2 written in 2-D), a null list of attributes or
// markers writes none.
void writenodes(FILE *fout, int count, int dim, int first, const double *points,
                int nattr, const double *attrs, const int *markers);
void writeelements(FILE *fout, int count, int corners, int first, const int *tets,
                   int nattr, const double *attrs);
void writefaces(FILE *fout, int count, int first, const int *faces, const int *markers);
void writeedges(FILE *fout, int count, int first, const int *edges, const int *markers);
void writeneighbors(FILE *fout, int count, int dim, int first, const int *neighbors);
// The PLC description without its points: facets (2-D: the segments, from
// the edge list or else the single facet's two-vertex polygons), holes (2-D:
// the single facet's when the structure has none), regions. The missing
// list that refuses the file, or null.
const char *missingpolylist(const qembraio &io);
void writepoly(FILE *fout, const qembraio &io);

}  // namespace ioutil
}  // namespace QEMBRA_NS

#endif
