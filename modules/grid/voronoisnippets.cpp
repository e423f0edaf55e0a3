// The Voronoi snippets object: construction through one of the two
// assemblies, its text dump, the colinearity test and the circumcentres that
// both assemblies and the script helpers share.
#include "grid/voronoisnippets.h"

#include <cstdio>
#include <string>
#include <vector>

#include "grid/gridfaces.h"
#include "grid/gridgeom.h"

#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "stdsys/wholefile.h"

namespace {

// o is written while a and b are still being read, so it must not be the same array as either.
void cross(double const* a, double const* b, double* o) {
  o[0] = a[1] * b[2] - a[2] * b[1];
  o[1] = a[2] * b[0] - a[0] * b[2];
  o[2] = a[0] * b[1] - a[1] * b[0];
}
double dot(double const* a, double const* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// printf into a growing string.
void put(std::string& s, char const* fmt, double v) {
  // snprintf returns the full length of the text, and append reads that many characters, so a
  // formatted piece must stay below 64. The longest number written by dump, a "%.17e " value,
  // takes 26.
  char buf[64];
  int const n = std::snprintf(buf, sizeof buf, fmt, v);
  s.append(buf, (size_t)n);
}
void put(std::string& s, char const* fmt, int v) {
  char buf[64];
  int const n = std::snprintf(buf, sizeof buf, fmt, v);
  s.append(buf, (size_t)n);
}

}  // namespace

// Works relative to p1. Swapping p2 and p3 flips the sign of both s and the brackets, so the node
// order does not matter, but the points must not be colinear, as the divisor is then 0. For (0,0),
// (2,0), (0,2): a2 = b2 = 4, s = 0.125, and the centre is (1,1).
void vsTriCircumcenter2d(double const* p1, double const* p2, double const* p3, double* out) {
  double const ax = p2[0] - p1[0], ay = p2[1] - p1[1], bx = p3[0] - p1[0], by = p3[1] - p1[1];
  double const a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  double const s = 0.5 / (ax * by - ay * bx);
  out[0] = p1[0] + s * (by * a2 - ay * b2);
  out[1] = p1[1] + s * (ax * b2 - bx * a2);
}

void vsTriCircumcenter3d(double const* p1, double const* p2, double const* p3, double* out) {
  double u[3], v[3], w[3], t[3], r[3];
  for (int i = 0; i < 3; ++i) u[i] = p2[i] - p1[i], v[i] = p3[i] - p1[i];
  cross(u, v, w);
  double const u2 = dot(u, u), v2 = dot(v, v), s = 0.5 / dot(w, w);
  for (int i = 0; i < 3; ++i) t[i] = u2 * v[i] - v2 * u[i];
  // t x w is perpendicular to the normal w, which keeps the centre in the plane of the triangle.
  cross(t, w, r);
  for (int i = 0; i < 3; ++i) out[i] = p1[i] + r[i] * s;
}

void vsTetCircumcenter3d(double const* p1, double const* p2, double const* p3, double const* p4, double* out) {
  double a[3], b[3], c[3], bc[3], ca[3], ab[3];
  for (int i = 0; i < 3; ++i) a[i] = p2[i] - p1[i], b[i] = p3[i] - p1[i], c[i] = p4[i] - p1[i];
  cross(b, c, bc);
  cross(c, a, ca);
  cross(a, b, ab);
  // The divisor a.(b x c) is six times the signed volume, so the four points must not be coplanar.
  // With p1 at the origin and the others at 2 on each axis it is 8, s = 1/16, and the centre is
  // (1,1,1).
  double const a2 = dot(a, a), b2 = dot(b, b), c2 = dot(c, c), s = 0.5 / dot(a, bc);
  for (int i = 0; i < 3; ++i) out[i] = p1[i] + (a2 * bc[i] + b2 * ca[i] + c2 * ab[i]) * s;
}

// Finds out whether a cell was turned by comparing the node table with a snapshot taken before.
// Both loops must run in the same row-by-row order for k to match.
void vsCorrectOrientation(Ptr<Grid> g) {
  IArray2 const& cn = *gCellNodes(g);
  std::vector<int> before;
  for (int i = 1; i <= cn.nrow(); ++i)
    for (int j = 1; j <= cn.ncol(); ++j) before.push_back(cn(i, j));
  gCorrectOrientation(g);
  size_t k = 0;
  bool turned = false;
  // Once turned is true, the short circuit stops k from advancing; that does no harm, as the
  // result is already settled.
  for (int i = 1; i <= cn.nrow(); ++i)
    for (int j = 1; j <= cn.ncol(); ++j) turned = turned || before[k++] != cn(i, j);
  if (turned) gDisposeFaces(g), gDisposeEdges(g);
}

void vsCheckFailed(char const* expr) {
  throw std::runtime_error(std::string("assertion for ' ") + expr + " ' failed");
}

bool vsColinear(double const* a, double const* b, double const* c) {
  double const u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double const v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // Looks for the first component in which a and b differ by more than 1e-12, so that the division
  // below is by a usable number.
  int k = 0;
  while (k < 3 && !(std::fabs(u[k]) > 1e-12)) ++k;
  if (k == 3) return true;  // a and b coincide
  // If c lies on the line, v = l * u in every component. For a = (0,0,0), b = (0,2,0), c =
  // (0,3,1): k = 1, l = 1.5, and the third component misses by 1, so the result is false. The
  // tolerance is absolute and does not scale with the coordinates.
  double const l = v[k] / u[k];
  for (int i = 0; i < 3; ++i)
    if (std::fabs(u[i] * l - v[i]) > 1e-12) return false;
  return true;
}

int test_colinear(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b, Ptr<TArray1<double>> c) {
  using vsdetail::arg;
  // These checks throw on a missing or short vector and must come before the printing, which
  // already reads all three components.
  arg(a, 1, 3), arg(b, 2, 3), arg(c, 3, 3);
  dbgDebug(1);
  dbgPrintf0("(%g %g %g) (%g %g %g) (%g %g %g): ", (*a)(1), (*a)(2), (*a)(3), (*b)(1), (*b)(2), (*b)(3),
             (*c)(1), (*c)(2), (*c)(3));
  double const pa[3] = {(*a)(1), (*a)(2), (*a)(3)}, pb[3] = {(*b)(1), (*b)(2), (*b)(3)},
               pc[3] = {(*c)(1), (*c)(2), (*c)(3)};
  if (!vsColinear(pa, pb, pc)) {
    dbgDebug(1);
    dbgPrintf0("not colinear\n");
    return 0;
  }
  dbgDebug(1);
  dbgPrintf0("    colinear\n");
  return 1;
}

VoronoiSnippets::VoronoiSnippets(Ptr<Grid> g, VoronoiAssemblyType type) : asmtype(type), grid(g) {
  if (type != Edgewise && type != Cellwise)
    throw std::invalid_argument("VoronoiSnippets: assembly type " + std::to_string((int)type) +
                                " is neither Edgewise (0) nor Cellwise (1)");
  // Both assemblies read g->coord, so it is checked before either is started.
  if (!g || !g->coord || (g->coord->ncol() != 2 && g->coord->ncol() != 3))
    throw std::invalid_argument("VoronoiSnippets: the grid's coordinates have neither 2 nor 3 columns");
  // Only the pointer is copied: the assembly works on the caller's grid and may turn its cells.
  Ptr<Grid> copy = g;
  if (type == Edgewise) assemble_edgewise(copy);
  else assemble_cellwise(copy);
}

bool VoronoiSnippets::dump(char const* path) {
  // The whole text first: a file is written completely or not at all.
  std::string s;
  put(s, "DIM %d\n", dim);
  put(s, "NCELLFACES %d\n", NCellFaces);
  put(s, "NBOUNDARYFACES %d\n", NBoundaryFaces);
  // A table that was not built counts as 0 rows, and its heading is still written.
  int const nc = VCoord ? VCoord->nrow() : 0, nf = VFaces ? VFaces->nrow() : 0;
  put(s, "COORD %d\n", nc);
  for (int i = 1; i <= nc; ++i) {
    for (int j = 1; j <= dim; ++j) put(s, "%.17e ", (*VCoord)(i, j));
    s += '\n';
  }
  put(s, "FACES %d\n", nf);
  for (int i = 1; i <= nf; ++i) {
    // A row has dim entries: two point numbers for a segment, three for a triangle. They count the
    // COORD rows from 1.
    for (int j = 1; j <= dim; ++j) put(s, "%d ", (*VFaces)(i, j));
    s += '\n';
  }
  s += "END\n";
  // Written whole: a failed write leaves an older file as it was.
  auto body = [&](FILE* f) {
    std::fwrite(s.data(), 1, s.size(), f);  // a short write is found on closing
    return true;
  };
  WholeFileFailure failure;
  // The path test comes first, so a null path never reaches wholefile_write. failure is then not
  // filled in, which is why the messages below test path before reading it.
  if (path && wholefile_write(path, body, &failure)) return true;
  if (!path)
    ErrorMsg("grid", false, "cannot open '(null)' for the Voronoi snippets");
  else if (!failure.opened)
    ErrorMsg("grid", false, "cannot open '%s' for the Voronoi snippets: %s", path,
             failure.reason.c_str());
  else
    ErrorMsg("grid", false, "cannot write the Voronoi snippets to '%s': %s", path,
             failure.reason.c_str());
  return false;
}
