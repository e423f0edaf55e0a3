// The optional companions of a PLC or mesh: size constraints (.var), point
// metrics (.mtr) and periodic-boundary groups (.pbc).
#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"

#include <cstdlib>

namespace qembra_141 {

using namespace ioutil;

namespace {

// One section of a .var file: a count line, then per constraint a line of
// an index (skipped) and `width` reals, each named for its message. A
// section that fails is freed and its count set to 0: the mesher would
// otherwise read its unset entries.
struct varsection {
  const char* kind;
  int width;
  const char* const* names;
};

bool readvarsection(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                    const varsection& s, double*& list, int& count, bool optional) {
  char* p = io.readnumberline(line, infile, optional ? nullptr : infilename);
  if (p == nullptr) {
    count = 0;
    return true;
  }
  // The count stands only beside its list: a count the file cannot hold
  // ends the read before either is set.
  int n = toint(p);
  if (n <= 0) {
    count = n;
    return true;
  }
  acceptcount(n, infile, infilename, s.kind);
  list = allocarray<double>((std::size_t)n * s.width);
  count = n;
  for (int i = 0; i < count; i++) {
    p = io.readnumberline(line, infile, infilename);
    for (int j = 0; j < s.width; j++) {
      p = io.findnextnumber(p);
      if (*p == '\0') {
        printf("Error:  %s %d has no %s.\n", s.kind, i + io.firstnumber, s.names[j]);
        delete[] list;
        list = nullptr;
        count = 0;
        return false;
      }
      list[(std::size_t)i * s.width + j] = toreal(p);
    }
  }
  return true;
}

const char* const kFacetNames[] = {"facet marker", "maximum area bound"};
const char* const kSegmentNames[] = {"frist endpoint", "second endpoint",
                                     "maximum length bound"};
const char* const kNodeNames[] = {"node index", "edge length bound"};

}  // namespace

bool qembraio::load_var(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".var")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", infilename);
  inputline line;
  return readvarsection(*this, line, infile, infilename,
                        {"facet constraint", 2, kFacetNames}, facetconstraintlist,
                        numberoffacetconstraints, false) &&
         readvarsection(*this, line, infile, infilename,
                        {"segment constraint", 3, kSegmentNames}, segmentconstraintlist,
                        numberofsegmentconstraints, false) &&
         readvarsection(*this, line, infile, infilename,
                        {"node constraint", 2, kNodeNames}, nodeconstraintlist,
                        numberofnodeconstraints, true);
}

bool qembraio::load_mtr(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".mtr")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", infilename);
  inputline line;
  char* p = findnextnumber(readnumberline(line, infile, infilename));
  int m = *p == '\0' ? 0 : toint(p);
  if (m != 1 && m != 3 && m != 6) return false;
  std::size_t n = numberofpoints > 0 ? (std::size_t)numberofpoints : 0;
  // The metrics stand where the point attributes did.
  delete[] pointattributelist;
  pointattributelist = nullptr;
  numberofpointattributes = m;
  pointattributelist = allocarray<double>(n * m);
  for (std::size_t i = 0; i < n; i++) {
    p = readnumberline(line, infile, infilename);
    for (int j = 0; j < m; j++) {
      // Only blanks and tabs part the values: each starts where the last
      // one ended.
      char* end = p;
      double v = std::strtod(p, &end);
      if (end == p) {
        printf("Error:  Metric %d is missing value #%d in %s.\n", (int)i + firstnumber,
               j + 1, infilename);
        throw 1;
      }
      pointattributelist[i * m + j] = v;
      p = end;
    }
  }
  return true;
}

namespace {

// The 16 values of a transformation matrix, row by row, from the "[" at p
// on (the field the "[" begins is stepped over); lines that run out of
// numbers continue on the next number line.
void readmatrix(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                char* p, double (*m)[4]) {
  for (int k = 0; k < 16; k++) {
    p = io.findnextnumber(p);
    while (*p == '\0') p = io.readnumberline(line, infile, infilename);
    m[k / 4][k % 4] = toreal(p);
  }
}

// One group; false when its marker line lacks the second marker or the
// file ends before its matrix.
bool readpbcgroup(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                  qembraio::pbcgroup& g) {
  g.numberofpointpairs = 0;
  g.pointpairlist = nullptr;
  char* p = io.readnumberline(line, infile, infilename);
  g.facetmarker1 = toint(p);
  p = io.findnextnumber(p);
  if (*p == '\0') return false;
  g.facetmarker2 = toint(p);
  do {
    p = io.readline(line, infile, nullptr);
  } while (p != nullptr && *p != '[');
  if (p == nullptr) return false;
  readmatrix(io, line, infile, infilename, p, g.transformmatrix);
  int pairs = toint(io.readnumberline(line, infile, infilename));
  if (pairs <= 0) return true;
  if (!acceptcount(pairs, infile, infilename, "point pairs")) return false;
  g.pointpairlist = allocarray<int>((std::size_t)pairs * 2);
  g.numberofpointpairs = pairs;
  for (int i = 0; i < pairs; i++) {
    p = io.readnumberline(line, infile, infilename);
    g.pointpairlist[i * 2] = toint(p);
    p = io.findnextnumber(p);
    g.pointpairlist[i * 2 + 1] = *p == '\0' ? 0 : toint(p);
  }
  return true;
}

}  // namespace

bool qembraio::load_pbc(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".pbc")) return false;
  filehandle infile(fopen(infilename, "r"));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", infilename);
  inputline line;
  int count = toint(readnumberline(line, infile, infilename));
  if (count == 0 || !acceptcount(count, infile, infilename, "periodic groups")) return false;
  pbcgrouplist = allocarray<pbcgroup>((std::size_t)count);
  numberofpbcgroups = count;
  for (int i = 0; i < count; i++) {
    if (readpbcgroup(*this, line, infile, infilename, pbcgrouplist[i])) continue;
    // The groups read so far go with the failing one (its pairs included).
    for (int k = 0; k <= i; k++) delete[] pbcgrouplist[k].pointpairlist;
    delete[] pbcgrouplist;
    pbcgrouplist = nullptr;
    numberofpbcgroups = 0;
    return false;
  }
  return true;
}

}  // namespace qembra_141
