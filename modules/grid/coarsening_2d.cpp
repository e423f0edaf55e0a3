// Triangle coarsening: the removable newest nodes, the merges of sibling
// cells and of boundary-face halves, the compactions and the renumbering
// of the nodes that remain.
#include <cstdio>

#include "grid/bisection_2d.h"
#include "grid/bisection_2d_work.h"

using namespace bisection2d;

namespace {

// The boundary-face rows holding node z (at most the first two).
std::vector<int> faces_at(Work& w, int z) {
  std::vector<int> r;
  for (int f = 1; f <= w.nfaces() && r.size() < 2; ++f)
    if (w.face(f)[0] != 0 && (w.face(f)[0] == z || w.face(f)[1] == z)) r.push_back(f);
  return r;
}

// Whether every cell at z pairs with a sibling across its left edge, the
// lower-numbered child first, and a node on the boundary lies on two faces:
// the merges then rebuild the parents. Checked before anything changes, so
// no grid is ever half merged.
bool mergeable(Work& w, int z, std::vector<int> const& cells_at_z, int valence) {
  if ((int)cells_at_z.size() != valence) return false;
  std::vector<int> taken;
  for (int t : cells_at_z) {
    bool seen = false;
    for (int u : taken) seen = seen || u == t;
    if (seen) continue;
    int const e = w.edge_without(t, w.cell(t)[2]);
    int const u = e > 0 ? w.neighbor(t, e) : 0;
    if (u <= t || w.cell(u)[0] != z || w.cell(u)[2] != w.cell(t)[1]) return false;
    taken.push_back(u);
  }
  if (2 * taken.size() != cells_at_z.size()) return false;
  std::vector<int> f = faces_at(w, z);
  if (valence == 2) return f.size() == 2;
  if (f.empty()) return true;
  // An inner node on an interior boundary face (an interface between
  // regions, say): the face's two halves are merged back with the cells,
  // when they are exactly the halves of the edge that z split, from the
  // third node of the first child to the second node of its sibling.
  if (f.size() != 2) return false;
  int const t = cells_at_z[0];
  int const u = w.neighbor(t, w.edge_without(t, w.cell(t)[2]));
  int const l = w.cell(t)[2], r = w.cell(u)[1];
  auto far = [&](int k) { return w.face(k)[0] == z ? w.face(k)[1] : w.face(k)[0]; };
  int const a = far(f[0]), b = far(f[1]);
  return (a == l && b == r) || (a == r && b == l);
}

// The faces at a removable node z are merged when z lies on the boundary
// or on an interior boundary face.
bool on_faces(Work& w, int z, int valence) { return valence == 2 || !faces_at(w, z).empty(); }

// Fills deleted face rows from the end; moved faces change their numbers.
void compact_faces(Work& w) {
  int last = w.nfaces();
  for (int f = 1; f <= last; ++f) {
    if (w.face(f)[0] != 0) continue;
    while (last > f && w.face(last)[0] == 0) --last;
    if (last <= f) {
      last = f - 1;
      break;
    }
    w.face(f)[0] = w.face(last)[0];
    w.face(f)[1] = w.face(last)[1];
    w.bfreg[(size_t)f - 1] = w.bfreg[(size_t)last - 1];
    w.face(last)[0] = 0;
    --last;
  }
  while (last > 0 && w.face(last)[0] == 0) --last;
  w.bf.resize(2 * (size_t)last);
  w.bfreg.resize((size_t)last);
}

// Keeps the order of the live cells.
void compact_cells(Work& w) {
  int k = 0;
  for (int i = 1; i <= w.ncells(); ++i) {
    if (w.cell(i)[0] == 0) continue;
    ++k;
    for (int j = 0; j < 3; ++j) w.cell(k)[j] = w.cell(i)[j];
    w.creg[(size_t)k - 1] = w.creg[(size_t)i - 1];
  }
  w.cn.resize(3 * (size_t)k);
  w.creg.resize((size_t)k);
}

// Node numbering without gaps: the highest used node fills the lowest hole.
// Returns the map old -> new (0 where the number stays).
std::vector<int> fill_holes(std::vector<char> used, std::vector<double>* xy, int width) {
  int const n = (int)used.size() - 1;
  std::vector<int> map((size_t)n + 1, 0);
  int hi = n;
  for (int lo = 1;; ++lo) {
    while (hi > 0 && !used[(size_t)hi]) --hi;
    if (lo >= hi) break;
    if (used[(size_t)lo]) continue;
    for (int j = 0; j < width; ++j)
      (*xy)[(size_t)width * (lo - 1) + j] = (*xy)[(size_t)width * (hi - 1) + j];
    map[(size_t)hi] = lo;
    used[(size_t)hi] = 0;
    used[(size_t)lo] = 1;
  }
  int count = 0;
  for (int k = 1; k <= n; ++k) count += used[(size_t)k];
  xy->resize((size_t)width * count);
  return map;
}

void renumber(std::vector<int>& rows, std::vector<int> const& map) {
  for (int& v : rows)
    if (v > 0 && v < (int)map.size() && map[(size_t)v] != 0) v = map[(size_t)v];
}

}  // namespace

Ptr<Grid> gCoarsening2D(Ptr<Grid> const& g_in, Ptr<IArray1> const& list, int flag, int coarse_cells) {
  if (!triangle_grid(g_in, "gCoarsening2D")) return g_in;
  int const K = gCellNodes(g_in)->nrow(), N = g_in->coord->nrow();
  printf("<<< ----------- gCoarsening2D() BEGIN %6i Cells %6i Nodes---------\n", K, N);
  Work w = prepare(g_in);
  if (flag != 0 && flag != 1) {
    printf("Please enter 0 or 1 as flag.\n");
    fflush(stdout);
    return g_in;
  }
  std::vector<int> valence((size_t)N + 1, 0);
  std::vector<std::vector<int>> first_of((size_t)N + 1);  // cells whose first node it is
  for (int i = 1; i <= K; ++i) {
    for (int j = 0; j < 3; ++j) ++valence[(size_t)w.cell(i)[j]];
    first_of[(size_t)w.cell(i)[0]].push_back(i);
  }
  std::vector<char> marks((size_t)(flag == 0 ? K : N) + 1, 0);
  int const n = list ? list->nall() : 0;
  for (int k = 1; k <= n; ++k)
    if ((*list)(k) >= 1 && (*list)(k) < (int)marks.size()) marks[(size_t)(*list)(k)] = 1;
  std::vector<char> removable((size_t)N + 1, 0), checked((size_t)N + 1, 0);
  bool any = false;
  for (int j = coarse_cells + 1; j <= K; ++j) {
    int const z = w.cell(j)[0];
    if (valence[(size_t)z] != 2 && valence[(size_t)z] != 4) continue;
    if (!(flag == 1 ? marks[(size_t)z] : marks[(size_t)j]) || checked[(size_t)z]) continue;
    checked[(size_t)z] = 1;
    if (mergeable(w, z, first_of[(size_t)z], valence[(size_t)z])) removable[(size_t)z] = any = true;
  }
  if (any) {
    std::vector<int> boundary;
    std::vector<char> faced((size_t)N + 1, 0);
    for (int z = 1; z <= N; ++z) faced[(size_t)z] = removable[(size_t)z] && on_faces(w, z, valence[(size_t)z]);
    for (int t = 1; t <= K; ++t) {
      int* row = w.cell(t);
      int const z = row[0];
      if (z <= 0 || !removable[(size_t)z]) continue;
      int const e = w.edge_without(t, row[2]);
      int const u = e > 0 ? w.neighbor(t, e) : 0;
      if (u == 0) continue;  // not reached: every such cell passed mergeable()
      int const r = w.cell(u)[1];
      row[0] = row[1];
      row[1] = row[2];
      row[2] = r;
      w.cell(u)[0] = 0;
      if (faced[(size_t)z]) boundary.push_back(z), faced[(size_t)z] = 0;
    }
    for (int z : boundary) {
      std::vector<int> f = faces_at(w, z);
      if (f.size() < 2) {
        printf("Fehler\n");
        continue;
      }
      int* a = w.face(f[0]);
      int* b = w.face(f[1]);
      int const fa = a[0] == z ? a[1] : a[0], fb = b[0] == z ? b[1] : b[0];
      a[0] = fa;
      a[1] = fb;
      b[0] = 0;
    }
    compact_faces(w);
    compact_cells(w);
    std::vector<char> used((size_t)w.nnodes() + 1, 0);
    for (int v : w.cn) used[(size_t)v] = 1;
    std::vector<int> map = fill_holes(used, &w.xy, 2);
    renumber(w.cn, map);
    renumber(w.bf, map);
  }
  Ptr<Grid> g = build(w);
  printf("<<< ----------- gCoarsening2D()  END  %6i Cells %6i Nodes---------\n", w.ncells(), w.nnodes());
  fflush(stdout);
  return g;
}

void removeOldNodes(Ptr<DArray2>& coord, Ptr<IArray2>& cell_nodes, Ptr<IArray2>& bface_nodes) {
  int const n = coord->nrow(), width = coord->ncol();
  std::vector<char> used((size_t)n + 1, 0);
  for (int i = 1; i <= cell_nodes->nrow(); ++i)
    for (int j = 1; j <= cell_nodes->ncol(); ++j) {
      int const v = (*cell_nodes)(i, j);
      if (v >= 1 && v <= n) used[(size_t)v] = 1;
    }
  std::vector<double> xy((size_t)n * width);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= width; ++j) xy[(size_t)width * (i - 1) + j - 1] = (*coord)(i, j);
  std::vector<int> map = fill_holes(used, &xy, width);
  auto apply = [&map](Ptr<IArray2> const& a) {
    for (int i = 1; i <= a->nrow(); ++i)
      for (int j = 1; j <= a->ncol(); ++j) {
        int& v = (*a)(i, j);
        if (v > 0 && v < (int)map.size() && map[(size_t)v] != 0) v = map[(size_t)v];
      }
  };
  apply(cell_nodes);
  if (bface_nodes) apply(bface_nodes);
  int const count = (int)(xy.size() / (size_t)width);
  Ptr<DArray2> c = da2Create(count, width);
  for (int i = 1; i <= count; ++i)
    for (int j = 1; j <= width; ++j) (*c)(i, j) = xy[(size_t)width * (i - 1) + j - 1];
  coord = c;
}

int NodeToCoarsen(Ptr<IArray2> cell_nodes, int node, int count, Ptr<IArray1> cell_list) {
  int seen = 0;
  for (int k = 1; k <= cell_list->nall(); ++k) {
    int const c = (*cell_list)(k);
    if (c >= 1 && c <= cell_nodes->nrow() && (*cell_nodes)(c, 1) == node) ++seen;
    if (seen == count && count > 0) return 1;
  }
  return 0;
}
