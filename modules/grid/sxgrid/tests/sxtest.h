// Builders shared by the plain-record tests: the two tetrahedra sharing a
// face and two triangles as Grids, a loop as a list of items, and the "dat"
// constructor that reads a small grid text (nodes, cells, boundary faces).
#ifndef GRID_SXGRID_TESTS_SXTEST_H
#define GRID_SXGRID_TESTS_SXTEST_H

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "grid/sxgrid/sxgrid.h"
#include "grid/tests/gridtest.h"
#include "stdsys/tokenstream.h"

namespace sxtest {

// Cell regions 1 and r2; six boundary faces of regions 1 1 2 2 3 and b6.
inline Ptr<Grid> twotet(int r2 = 2, int b6 = 0, bool degenerate_face = false) {
  Rows faces = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}};
  std::vector<int> fregions = {1, 1, 2, 2, 3, b6};
  if (degenerate_face) faces.push_back({2, 2, 5}), fregions.push_back(3);
  return gCreate(da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}, 3),
                 ia2({{1, 2, 3, 4}, {2, 3, 4, 5}}, 4), ia1({1, r2}), ia2(faces, 3), ia1(fregions), 250);
}

// Two triangles (1,2,3) and (2,4,3) of the unit square, x from x0.
inline Ptr<Grid> square(double x0 = 0) {
  return gCreate(da2({{x0, 0}, {x0 + 1, 0}, {x0, 1}, {x0 + 1, 1}}, 2), ia2({{1, 2, 3}, {2, 4, 3}}, 3),
                 ia1({1, 1}), ia2({{1, 2}, {2, 4}, {4, 3}, {3, 1}}, 2), ia1({1, 2, 3, 4}), 250);
}

// Calls body for every item of a loop of the kind.
inline int each(sxGridStruct* g, sxIteratorType kind, std::function<void(sxSimplexDataStruct&)> body) {
  sxSimplexDataStruct sx;
  std::memset(&sx, 0, sizeof sx);
  sx.item = 1;
  sx.iterator_type = kind;
  g->init_loop(g, &sx);
  int n = 0;
  for (; sx.next(g, &sx); ++sx.item) ++n, body(sx);
  return n;
}

inline std::vector<int> nodes_of(sxSimplexDataStruct const& sx) {
  return std::vector<int>(sx.nodes + 1, sx.nodes + 1 + sx.n_nodes);
}

// "nodes N" x y z ..., "cells M" a b c d region ..., "bfaces K" a b c region ...
inline sxGridStruct* read_dat(char*, void* data) {
  struct_tks* s = tksCreate(static_cast<FILE*>(data));
  auto next = [&]() -> double {
    char* t = tksGetToken(s);
    return t ? std::atof(t) : -1;
  };
  std::vector<std::vector<double>> xyz;
  Rows cells, faces;
  std::vector<int> cregions, fregions;
  bool ok = tksTry(s, "nodes");
  for (int n = ok ? (int)next() : 0, i = 0; i < n; ++i) xyz.push_back({next(), next(), next()});
  ok = ok && tksTry(s, "cells");
  for (int n = ok ? (int)next() : 0, i = 0; i < n; ++i) {
    cells.push_back({(int)next(), (int)next(), (int)next(), (int)next()});
    cregions.push_back((int)next());
  }
  ok = ok && tksTry(s, "bfaces");
  for (int n = ok ? (int)next() : 0, i = 0; i < n; ++i) {
    faces.push_back({(int)next(), (int)next(), (int)next()});
    fregions.push_back((int)next());
  }
  tksDestroy(s);
  if (!ok || xyz.empty()) return nullptr;
  return sxCreate2(gCreate(da2(xyz, 3), ia2(cells, 4), ia1(cregions), ia2(faces, 3), ia1(fregions), 250));
}

// Registers "dat" once for the process (the registry cannot forget).
inline void register_dat() {
  static bool done = false;
  if (!done) sxRegisterConstructor("dat", read_dat), done = true;
}

// Runs in a directory and returns to the one before.
class InDir {
 public:
  explicit InDir(std::string const& dir) {
    char* here = getcwd(nullptr, 0);
    old_ = here;
    free(here);
    if (chdir(dir.c_str()) != 0) old_.clear();
  }
  ~InDir() {
    if (!old_.empty() && chdir(old_.c_str()) != 0) {
    }
  }

 private:
  std::string old_;
};

}  // namespace sxtest

#endif
