// Converting the mesh generator's .node, .ele and .face files into a
// SimplexGrid 2.0 file. The output is written under a temporary name beside
// the target and takes the target's name only once it is complete, so a
// failed conversion leaves no partial file (and an older one untouched).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "grid/sxgrid/sxgrid.h"
#include "stdsys/dprintf.h"
#include "stdsys/timer.h"
#include "stdsys/tokenstream.h"
#include "stdsys/wholefile.h"

namespace {

// fmt must hold exactly one %s, which s fills. Fixed messages therefore go in as s with "%s" for
// fmt.
void say(char const* fmt, char const* s) {
  dbgDebug(1);
  dbgPrintf0(fmt, s);
}

// One input file read token by token; the first fault is reported once and
// makes every later read fail.
class Input {
 public:
  explicit Input(std::string path) : path_(std::move(path)) {}
  ~Input() { close(); }
  // False means the file could not be opened. The token stream is then never created, so nothing
  // may be read from this object.
  bool open() {
    f_ = std::fopen(path_.c_str(), "r");
    if (f_) s_ = tksCreate(f_);
    return f_ != nullptr;
  }
  // The token stream goes before the file it reads from. Both pointers are nulled, so the
  // destructor finds nothing left to release after an explicit close().
  void close() {
    if (s_) tksDestroy(s_);
    if (f_) std::fclose(f_);
    s_ = nullptr, f_ = nullptr;
  }
  bool ok() const { return ok_; }
  std::string const& path() const { return path_; }

  // Returns 0 for a failed read as well as for a real 0, so callers must ask ok() before they
  // trust a value.
  long integer() {
    char* t = token();
    if (!t) return 0;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so a value left by an earlier
    // call would be taken for a fault here.
    errno = 0;
    long const v = std::strtol(t, &end, 10);
    // Text left over after the digits is a fault too: "12" passes, "12a" and "3.0" do not.
    if (*end || errno) return bad("not an integer", t);
    return v;
  }
  double real() {
    char* t = token();
    if (!t) return 0;
    char* end = nullptr;
    double const v = std::strtod(t, &end);
    if (*end) return bad("not a number", t);
    return v;
  }
  // A count of zero or less reads nothing; cells() relies on this when it passes a - 1 with a = 0.
  void skip(long n) {
    for (long k = 0; k < n && ok_; ++k) token();
  }
  // Entries must be numbered 1, 2, 3, ... in every file.
  void index(long want) {
    long const i = integer();
    // ok_ is tested first so that a failed read, which yields 0, is not reported a second time as
    // a wrong number.
    if (ok_ && i != want) {
      dbgDebug(1);
      dbgPrintf0("entry %ld of %s is numbered %ld: entries must be numbered 1, 2, 3, ...\n", want,
                 path_.c_str(), i);
      ok_ = false;
    }
  }
  // text must hold one %s for the path. The result is false in every case, so a converter can
  // return it directly. After an earlier fault nothing more is printed.
  bool refuse(char const* text) {
    if (ok_) say(text, path_.c_str());
    ok_ = false;
    return false;
  }

 private:
  // Null means the input has failed, now or earlier. Once ok_ is false the stream is not touched
  // again.
  char* token() {
    if (!ok_) return nullptr;
    char* t = tksGetToken(s_);
    if (t) return t;
    if (s_->refusal) {
      dbgDebug(1);
      dbgPrintf0("line %d of %s %s\n", s_->lineno, path_.c_str(), s_->refusal);
      ok_ = false;
    }
    // After a refusal by the stream ok_ is already false, so this prints only for a plain end of
    // file.
    refuse("unexpected end of file %s\n");
    return t;
  }
  long bad(char const* what, char const* t) {
    dbgDebug(1);
    dbgPrintf0("%s: %s in %s\n", what, t, path_.c_str());
    ok_ = false;
    return 0;
  }
  std::string path_;
  FILE* f_ = nullptr;
  struct_tks* s_ = nullptr;
  // Goes from true to false once and never back.
  bool ok_ = true;
};

bool nodes(Input& in, FILE* out) {
  // The header gives the node count, a second number read only to get past it, then the counts of
  // attributes and boundary marks.
  long const n = in.integer();
  in.integer();
  long const a = in.integer(), b = in.integer();
  if (!in.ok()) return false;
  if (a > 0) say("%s", "node attributes will be ignored\n");
  if (b > 0) say("%s", "node boundary marks will be ignored\n");
  std::fprintf(out, "NODES\n%ld %d\n", n, 3);
  for (long i = 1; i <= n && in.ok(); ++i) {
    in.index(i);
    // Separate declarators are evaluated from left to right, so x, y and z follow the file. Reads
    // placed directly among the arguments of one call would have no fixed order.
    double const x = in.real(), y = in.real(), z = in.real();
    // Each line carries a + b further values; leaving them unread would make the next index() take
    // one of them for an entry number.
    in.skip(a + b);
    std::fprintf(out, "%.20e %.20e %.20e\n", x, y, z);
  }
  // The count and some records may already be written when a read fails; false makes qb2sg()
  // return before the output is committed.
  if (!in.ok()) return false;
  dbgDebug(1);
  dbgPrintf0("Converted %ld nodes\n", n);
  return true;
}

bool cells(Input& in, FILE* out) {
  long const n = in.integer(), per = in.integer(), a = in.integer();
  if (!in.ok()) return false;
  if (per != 4) return in.refuse("cells of other than 4 nodes cannot be converted: %s\n");
  std::fprintf(out, "CELLS\n%ld\n", n);
  if (a > 1) say("%s", "all cell  attributes but 1st will be ignored\n");
  if (a == 0) say("%s", "no cell attribute given; assuming 1\n");
  for (long i = 1; i <= n && in.ok(); ++i) {
    in.index(i);
    long v[4];
    for (long& k : v) k = in.integer();
    // With a = 3 the first attribute becomes the region and skip(2) passes the others; with a = 0
    // the region is 1 and skip(-1) reads nothing.
    int const region = a > 0 ? (int)in.real() : 1;
    in.skip(a - 1);
    std::fprintf(out, "%ld %ld %ld %ld %d 0 0 0 0\n", v[0], v[1], v[2], v[3], region);
  }
  if (!in.ok()) return false;
  dbgDebug(1);
  dbgPrintf0("Converted %ld cells\n", n);
  return true;
}

bool faces(Input& in, FILE* out) {
  long const n = in.integer(), m = in.integer();
  if (!in.ok()) return false;
  if (m == 0) {
    say("%s", "face boundary marker are mandatory\n");
    return false;
  }
  // The number of faces must be written ahead of them but is known only after the last marker is
  // read, so the kept ones are collected first, four longs each.
  std::vector<long> kept;
  for (long i = 1; i <= n && in.ok(); ++i) {
    in.index(i);
    long v[4];
    for (long& k : v) k = in.integer();
    // v[3] is the boundary marker; zero drops the face. Three faces with markers 0, 2 and 5 leave
    // 8 longs in kept, hence a count of 2.
    if (v[3] != 0) kept.insert(kept.end(), v, v + 4);
  }
  if (!in.ok()) return false;
  std::fprintf(out, "FACES\n%ld\n", (long)kept.size() / 4);
  for (size_t k = 0; k < kept.size(); k += 4)
    std::fprintf(out, "%ld %ld %ld %ld 0 0 0 0 0\n", kept[k], kept[k + 1], kept[k + 2], kept[k + 3]);
  dbgDebug(1);
  dbgPrintf0("Converted %ld input faces to %ld output faces\n", n, (long)kept.size() / 4);
  return true;
}

void head(FILE* out) {
  std::fprintf(out, "SimplexGrid 2.0\n");
  std::fprintf(out, "#grid created by qembra\n");
  std::fprintf(out, "#tetrahedral mesh by the qembra mesh generator\n");
  std::fprintf(out, "#converted by qb2sg, the mesh file converter of the grid module\n");
  std::fprintf(out, "#questions and reports to the maintainers of the grid module\n");
  std::fprintf(out, "#vandok2 %s\n", "0.44");
  std::fprintf(out, "#%s", tmrDate());
  std::fprintf(out, "DIMENSION\n3\n");
}

}  // namespace

int qb2sg(char const* name) {
  std::string const base = name ? name : "";
  // The destructors close the inputs on every return path below.
  Input ele(base + ".ele"), node(base + ".node"), face(base + ".face");
  for (Input* in : {&ele, &node, &face})
    if (!in->open()) {
      say("cannot open  file  %s\n", in->path().c_str());
      return 1;
    }
  std::string const target = base + ".sg";
  // Written whole: a refused input or a failed write leaves an older file
  // of the name as it was.
  WholeFile output;
  if (!output.open(target)) {
    say("cannot open  file  %s\n", (target + ": " + output.reason()).c_str());
    return 1;
  }
  FILE* out = output.get();
  head(out);
  // The sections come out in the order NODES, CELLS, FACES, and the first failure stops the rest.
  // Each converter has reported its own fault by then, so no message is added.
  if (!nodes(node, out) || !cells(ele, out) || !faces(face, out)) return 1;
  std::fprintf(out, "END\n");
  if (!output.finish() || !output.commit()) {
    say("cannot write  file  %s\n", (target + ": " + output.reason()).c_str());
    return 1;
  }
  return 0;
}
