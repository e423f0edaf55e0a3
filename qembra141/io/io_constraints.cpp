// The optional companions of a PLC or mesh: size constraints (.var), point
// metrics (.mtr) and periodic-boundary groups (.pbc).
#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/io_sidefields.h"

#include <cstdio>
#include <string>

namespace qembra_141 {

using namespace ioutil;

namespace {

// One section of a .var file: a count line, then per constraint a line of
// an index (skipped) and `width` values, each named for its message. A
// section that is refused is freed and its count set to 0 before the
// refusal ends the read: the mesher would otherwise read its unset entries.
struct varsection {
  const char* kind;
  int width;
  const char* const* names;
  const bool* integral;
};

void readvarsection(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                    const varsection& s, double*& list, int& count, bool optional) {
  // The optional last section may be left out, but not begun and cut.
  char* p = io.readnumberline(line, infile, optional ? nullptr : infilename);
  if (p == nullptr) {
    count = 0;
    return;
  }
  std::string what = std::string(s.kind) + "s";
  int n = readsidecount(line, p, infilename, what.c_str());
  // The count stands only beside its list: a count the file cannot hold
  // ends the read before either is set.
  if (n <= 0) {
    count = 0;
    return;
  }
  acceptcount(n, infile, infilename, s.kind);
  list = allocarray<double>((std::size_t)n * s.width);
  count = n;
  try {
    for (int i = 0; i < count; i++) {
      readconstraint(line, infile, infilename, &list[(std::size_t)i * s.width], s.width,
                     s.integral, s.kind, i + io.firstnumber, s.names);
    }
  } catch (int) {
    delete[] list;
    list = nullptr;
    count = 0;
    throw;
  }
}

const char* const kFacetNames[] = {"facet marker", "maximum area bound"};
const char* const kSegmentNames[] = {"frist endpoint", "second endpoint",
                                     "maximum length bound"};
const char* const kNodeNames[] = {"node index", "edge length bound"};
const bool kIndexThenBound[] = {true, false};
const bool kSegmentIntegral[] = {true, true, false};

}  // namespace

bool qembraio::load_var(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".var")) return false;
  filehandle infile(openinput(infilename));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", infilename);
  inputline line;
  readvarsection(*this, line, infile, infilename,
                 {"facet constraint", 2, kFacetNames, kIndexThenBound}, facetconstraintlist,
                 numberoffacetconstraints, false);
  readvarsection(*this, line, infile, infilename,
                 {"segment constraint", 3, kSegmentNames, kSegmentIntegral},
                 segmentconstraintlist, numberofsegmentconstraints, false);
  readvarsection(*this, line, infile, infilename,
                 {"node constraint", 2, kNodeNames, kIndexThenBound}, nodeconstraintlist,
                 numberofnodeconstraints, true);
  endsidefile(line, infile, infilename);
  return true;
}

bool qembraio::load_mtr(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".mtr")) return false;
  filehandle infile(openinput(infilename));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", infilename);
  inputline line;
  // The writer's point count, then the values per point: this version
  // reads an isotropic size (1) or a metric (3 or 6) and passes over any
  // other file.
  int header[2] = {0, 0};
  readheaderfields(line, readnumberline(line, infile, infilename), header, 2,
                   "the number of points and of metric values");
  int m = header[1];
  if (m != 1 && m != 3 && m != 6) return false;
  // One line a point: the writer's count is the points' own.
  if (numberofpoints > 0) holdpointcount(line, infilename, header[0], numberofpoints);
  std::size_t n = numberofpoints > 0 ? (std::size_t)numberofpoints : 0;
  if (!acceptcount((long long)n * m, infile, infilename, "metric values")) throw 1;
  // The metrics stand where the point attributes did.
  delete[] pointattributelist;
  pointattributelist = nullptr;
  numberofpointattributes = m;
  pointattributelist = allocarray<double>(n * m);
  for (std::size_t i = 0; i < n; i++) {
    readmetricline(line, infile, infilename, &pointattributelist[i * m], m,
                   (int)i + firstnumber);
  }
  endsidefile(line, infile, infilename);
  return true;
}

namespace {

// One group: its markers, matrix and pairs; a group cut short refuses the
// file.
void readpbcgroup(inputline& line, FILE* infile, const char* infilename, int group,
                  qembraio::pbcgroup& g) {
  g.numberofpointpairs = 0;
  g.pointpairlist = nullptr;
  readpbcmarkers(line, infile, infilename, group, &g.facetmarker1, &g.facetmarker2);
  readpbcmatrix(line, infile, infilename, group, g.transformmatrix);
  int pairs = readsidecount(line, readnumberline(line, infile, infilename), infilename,
                            "point pairs");
  if (pairs <= 0) return;
  if (!acceptcount(pairs, infile, infilename, "point pairs")) throw 1;
  g.pointpairlist = allocarray<int>((std::size_t)pairs * 2);
  g.numberofpointpairs = pairs;
  readpbcpairs(line, infile, infilename, pairs, g.pointpairlist);
}

}  // namespace

bool qembraio::load_pbc(const char* filename) {
  char infilename[QEMBRA_FILENAMESIZE];
  if (!makename(infilename, filename, ".pbc")) return false;
  filehandle infile(openinput(infilename));
  if (infile == nullptr) return false;
  printf("Opening %s.\n", infilename);
  inputline line;
  int count = readsidecount(line, readnumberline(line, infile, infilename), infilename,
                            "periodic groups");
  if (count == 0) {
    // No groups, and none may follow: a group after a count of 0 is one
    // more than the file declares.
    endsidefile(line, infile, infilename);
    return false;
  }
  if (!acceptcount(count, infile, infilename, "periodic groups")) throw 1;
  pbcgrouplist = allocarray<pbcgroup>((std::size_t)count);
  numberofpbcgroups = count;
  try {
    for (int i = 0; i < count; i++) readpbcgroup(line, infile, infilename, i + 1, pbcgrouplist[i]);
    endsidefile(line, infile, infilename);
  } catch (int) {
    // The groups read so far go with the failing one (its pairs included).
    for (int k = 0; k < count; k++) delete[] pbcgrouplist[k].pointpairlist;
    delete[] pbcgrouplist;
    pbcgrouplist = nullptr;
    numberofpbcgroups = 0;
    throw;
  }
  return true;
}

}  // namespace qembra_141
