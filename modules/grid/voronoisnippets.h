// Voronoi snippets: the boundaries of the finite-volume boxes around the
// nodes of a triangle or tetrahedral grid, stored as segments (2-D) or
// triangles (3-D) over one shared point table; interior snippets first, then
// the boundary snippets. Built cell by cell or edge by edge, written as text.
// Also the circumcentre and small vector helpers scripts use to check them.
#ifndef GRID_VORONOISNIPPETS_H
#define GRID_VORONOISNIPPETS_H

#include <cmath>
#include <stdexcept>
#include <string>

#include "grid/grid.h"

enum VoronoiAssemblyType : int { Edgewise = 0, Cellwise = 1 };  // fixed: scripts may pass any integer

class VoronoiSnippets {
 public:
  int NCellFaces = 0;
  int NBoundaryFaces = 0;
  VoronoiAssemblyType asmtype = Edgewise;
  Ptr<Grid> grid;
  Ptr<TArray2<double>> VCoord;
  Ptr<TArray2<int>> VFaces;
  int dim = 0;
  double eps = 1e-16;
  int test = 0;

  // Runs the assembly of asmtype. Refused (std::invalid_argument, nothing
  // built) for another type or a grid with neither 2 nor 3 coordinates; a
  // grid the assembly cannot close throws std::runtime_error naming the
  // failed check, e.g. "lne>=2".
  VoronoiSnippets(Ptr<Grid> grid, VoronoiAssemblyType asmtype);
  void assemble_cellwise(Ptr<Grid> grid);
  void assemble_edgewise(Ptr<Grid> grid);
  // Writes the text form; false, with a message of module "grid" naming the
  // path and no file left behind, when it cannot be written.
  bool dump(char const* path);
  int debugface() const { return debug_face; }
  void debugface(int f) { debug_face = f; }

 private:
  int debug_face = 0;
};

inline Ptr<VoronoiSnippets> vsCreate(Ptr<Grid> grid, VoronoiAssemblyType type) {
  return Ptr<VoronoiSnippets>(new VoronoiSnippets(grid, type));
}
inline Ptr<VoronoiSnippets> vsCreateCellwise(Ptr<Grid> grid) { return vsCreate(grid, Cellwise); }
inline Ptr<VoronoiSnippets> vsCreateEdgewise(Ptr<Grid> grid) { return vsCreate(grid, Edgewise); }
inline bool vsDump(Ptr<VoronoiSnippets> vs, char const* path) { return vs->dump(path); }

// 1 when the three points (components 1..3) lie on one line within 1e-12.
int test_colinear(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b, Ptr<TArray1<double>> c);

// The rule of test_colinear on plain 3-vectors, without printing.
bool vsColinear(double const* a, double const* b, double const* c);

// gCorrectOrientation; when it turned a cell, the grid's edges and faces,
// whose local order followed the old node order, are dropped to be rebuilt.
void vsCorrectOrientation(Ptr<Grid> g);

// Thrown by the checks of the assemblies: "assertion for ' <expr> ' failed".
[[noreturn]] void vsCheckFailed(char const* expr);

// ---- circumcentres and small vector functions --------------------------------
// Every vector must hold the components read; otherwise std::invalid_argument
// "argument %d incorrect/missing" with the argument's position.
namespace vsdetail {
inline TArray1<double>& arg(Ptr<TArray1<double>> const& a, int pos, int n) {
  if (!a || a->nall() < n) throw std::invalid_argument("argument " + std::to_string(pos) + " incorrect/missing");
  return *a;
}
inline Ptr<TArray1<double>> vec(int n) { return Ptr<TArray1<double>>(new TArray1<double>(n)); }
}  // namespace vsdetail

// The centre of p1 + (|u|^2 v - |v|^2 u) x w * 0.5/|w|^2 with w = u x v.
void vsTriCircumcenter3d(double const* p1, double const* p2, double const* p3, double* out);
// p1 + (|a|^2 (b x c) + |b|^2 (c x a) + |c|^2 (a x b)) * 0.5/(a.(b x c)).
void vsTetCircumcenter3d(double const* p1, double const* p2, double const* p3, double const* p4, double* out);
void vsTriCircumcenter2d(double const* p1, double const* p2, double const* p3, double* out);

inline Ptr<TArray1<double>> tetcircumcenter3d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2,
                                               Ptr<TArray1<double>> p3, Ptr<TArray1<double>> p4) {
  using namespace vsdetail;
  double const a[3] = {arg(p1, 1, 3)(1), (*p1)(2), (*p1)(3)}, b[3] = {arg(p2, 2, 3)(1), (*p2)(2), (*p2)(3)},
               c[3] = {arg(p3, 3, 3)(1), (*p3)(2), (*p3)(3)}, d[3] = {arg(p4, 4, 3)(1), (*p4)(2), (*p4)(3)};
  Ptr<TArray1<double>> r = vec(3);
  double o[3];
  vsTetCircumcenter3d(a, b, c, d, o);
  for (int i = 0; i < 3; ++i) (*r)(i + 1) = o[i];
  return r;
}
inline Ptr<TArray1<double>> tricircumcenter3d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2,
                                               Ptr<TArray1<double>> p3) {
  using namespace vsdetail;
  double const a[3] = {arg(p1, 1, 3)(1), (*p1)(2), (*p1)(3)}, b[3] = {arg(p2, 2, 3)(1), (*p2)(2), (*p2)(3)},
               c[3] = {arg(p3, 3, 3)(1), (*p3)(2), (*p3)(3)};
  Ptr<TArray1<double>> r = vec(3);
  double o[3];
  vsTriCircumcenter3d(a, b, c, o);
  for (int i = 0; i < 3; ++i) (*r)(i + 1) = o[i];
  return r;
}
inline Ptr<TArray1<double>> tricircumcenter2d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2,
                                               Ptr<TArray1<double>> p3) {
  using namespace vsdetail;
  double const a[2] = {arg(p1, 1, 2)(1), (*p1)(2)}, b[2] = {arg(p2, 2, 2)(1), (*p2)(2)},
               c[2] = {arg(p3, 3, 2)(1), (*p3)(2)};
  Ptr<TArray1<double>> r = vec(2);
  double o[2];
  vsTriCircumcenter2d(a, b, c, o);
  (*r)(1) = o[0], (*r)(2) = o[1];
  return r;
}
inline Ptr<TArray1<double>> edgecenter_n(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2, int n) {
  using namespace vsdetail;
  arg(p1, 1, n), arg(p2, 2, n);
  Ptr<TArray1<double>> r = vec(n);
  for (int i = 1; i <= n; ++i) (*r)(i) = ((*p1)(i) + (*p2)(i)) * 0.5;
  return r;
}
inline Ptr<TArray1<double>> edgecenter3d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2) {
  return edgecenter_n(p1, p2, 3);
}
inline Ptr<TArray1<double>> edgecenter2d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2) {
  return edgecenter_n(p1, p2, 2);
}
inline double dist_n(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2, int n) {
  using namespace vsdetail;
  arg(p1, 1, n), arg(p2, 2, n);
  double s = 0;
  for (int i = 1; i <= n; ++i) s += ((*p1)(i) - (*p2)(i)) * ((*p1)(i) - (*p2)(i));
  return std::sqrt(s);
}
inline double dist3d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2) { return dist_n(p1, p2, 3); }
inline double dist2d(Ptr<TArray1<double>> p1, Ptr<TArray1<double>> p2) { return dist_n(p1, p2, 2); }
inline void copy_n(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b, int n) {
  vsdetail::arg(a, 1, n), vsdetail::arg(b, 2, n);
  for (int i = 1; i <= n; ++i) (*b)(i) = (*a)(i);
}
inline void copy3d(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b) { copy_n(a, b, 3); }
inline void copy2d(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b) { copy_n(a, b, 2); }
// b becomes b + a.
inline void add_n(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b, int n) {
  vsdetail::arg(a, 1, n), vsdetail::arg(b, 2, n);
  for (int i = 1; i <= n; ++i) (*b)(i) += (*a)(i);
}
inline void add3d(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b) { add_n(a, b, 3); }
inline void add2d(Ptr<TArray1<double>> a, Ptr<TArray1<double>> b) { add_n(a, b, 2); }

#endif
