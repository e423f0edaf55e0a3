// The tetrahedral bisection pass: labelling by longest edges, the five
// types and their children, boundary-face splits, the hanging-node closure
// and the new grid. Every edge that exists during the pass, the ones made
// by bisections included, is kept in one table with its length and its
// midpoint, so a child bisected again finds its refinement edge.
#include "grid/bisection_3d.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "grid/bisection_rows.h"
#include "grid/gridlocal.h"
#include "stdcxx/error.h"

using namespace bisection_rows;

namespace {

void sort_row(int* row, int a, int b) {
  if (row[0] != a)
    for (int k = 1; k < 4; ++k)
      if (row[k] == a) {
        std::swap(row[0], row[k]);
        break;
      }
  if (row[1] == b) return;
  std::swap(row[1], row[2] == b ? row[2] : row[3]);
}

uint64_t edge_key(int a, int b) {
  if (a > b) std::swap(a, b);
  return ((uint64_t)(uint32_t)a << 32) | (uint32_t)b;
}

// Node pair -> edge number, open addressing with linear probing; the pass
// looks edges up far more often than it makes them.
class EdgeTable {
 public:
  // The value stored for key, or 0.
  int find(uint64_t key) const {
    if (keys_.empty()) return 0;
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (vals_[i] == 0) return 0;
      if (keys_[i] == key) return vals_[i];
    }
  }
  void insert(uint64_t key, int value) {
    if (2 * (count_ + 1) > keys_.size()) grow();
    size_t i = slot(key);
    while (vals_[i] != 0) i = (i + 1) & mask_;
    keys_[i] = key;
    vals_[i] = value;
    ++count_;
  }
  void reserve(size_t n) {
    size_t size = 1024;
    while (size < 2 * n) size *= 2;
    if (size > keys_.size()) rehash(size);
  }

 private:
  size_t slot(uint64_t k) const {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return (size_t)k & mask_;
  }
  void grow() { rehash(keys_.empty() ? 1024 : 2 * keys_.size()); }
  void rehash(size_t n) {
    std::vector<uint64_t> keys;
    std::vector<int> vals;
    keys.swap(keys_);
    vals.swap(vals_);
    keys_.assign(n, 0);
    vals_.assign(n, 0);
    mask_ = n - 1;
    count_ = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (vals[i] != 0) insert(keys[i], vals[i]);
  }
  std::vector<uint64_t> keys_;
  std::vector<int> vals_;  // 0 marks a free slot
  size_t mask_ = 0, count_ = 0;
};

struct FaceKey {
  int a, b, c;
  FaceKey(int x, int y, int z) {
    if (x > y) std::swap(x, y);
    if (y > z) std::swap(y, z);
    if (x > y) std::swap(x, y);
    a = x, b = y, c = z;
  }
  bool operator==(FaceKey const& o) const { return a == o.a && b == o.b && c == o.c; }
};
struct FaceHash {
  size_t operator()(FaceKey const& k) const {
    return std::hash<uint64_t>()(((uint64_t)(uint32_t)k.a << 32) ^ ((uint64_t)(uint32_t)k.b << 16) ^
                                 (uint64_t)(uint32_t)k.c);
  }
};

typedef std::array<int, 3> Label;

// A row and its labels with R and S exchanged: the same tetrahedron of the
// other hand, its faces marked on the same edges (local edges 2 and 3, 4
// and 5 change places), so its type and children stay what they were.
void swap_hand(std::array<int, 4>& r, Label& l) {
  static int const mirrored[7] = {0, 1, 3, 2, 5, 4, 6};
  std::swap(r[2], r[3]);
  l[0] = mirrored[l[0]];
  l[1] = mirrored[l[1]];
}

// True when child, read with the midpoint as the parent node it stands
// for, is an odd permutation of the parent row: then the child has the
// other hand than its parent.
bool flips_hand(std::array<int, 4> child, std::array<int, 4> const& parent, int M, int stands_for) {
  int pos[4];
  for (int j = 0; j < 4; ++j) {
    int const v = child[(size_t)j] == M ? stands_for : child[(size_t)j];
    for (int k = 0; k < 4; ++k)
      if (parent[(size_t)k] == v) pos[j] = k;
  }
  int inversions = 0;
  for (int j = 0; j < 4; ++j)
    for (int k = j + 1; k < 4; ++k) inversions += pos[j] > pos[k] ? 1 : 0;
  return inversions % 2 == 1;
}

// The node pairs of a row in the order of a cell's edge array.
int const kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

// A few known edges of one cell and its children, found without the table.
struct NearEdges {
  int a[10], b[10], e[10];
  int n = 0;
  void add(int x, int y, int edge) { a[n] = x, b[n] = y, e[n] = edge, ++n; }
  int get(int x, int y) const {
    for (int k = 0; k < n; ++k)
      if ((a[k] == x && b[k] == y) || (a[k] == y && b[k] == x)) return e[k];
    return 0;
  }
  std::array<int, 6> of_row(std::array<int, 4> const& r) const {
    std::array<int, 6> out;
    for (int k = 0; k < 6; ++k) out[(size_t)k] = get(r[(size_t)kPairs[k][0]], r[(size_t)kPairs[k][1]]);
    return out;
  }
};

// 1 planar, 2 mixed, 3 adjacent, 4 opposite, 5 planar flagged; 0 none.
int check_type(Label const& l, int cell) {
  int const a = l[0], b = l[1];
  if (a != 2 && a != 3 && a != 6) {
    printf("WARNING: checkType: could not determine the type of tetrahedron %i. It has a wrong label.\n", cell);
    return 0;
  }
  if ((a == 2 && b == 4) || (a == 3 && b == 5)) return l[2] == 1 ? 5 : 1;
  if ((a == 2 && b == 5) || (a == 3 && b == 4)) return 2;
  if ((a != 6 && b == 6) || (a == 6 && (b == 4 || b == 5))) return 3;
  if (a == 6 && b == 6) return 4;
  printf("WARNING: checkType: could not determine the type of tetrahedron %i\n", cell);
  return 0;
}

class Pass {
 public:
  std::vector<double> x;     // 3 per node
  std::vector<int> cn;       // 4 per cell
  std::vector<int> creg;
  std::vector<int> bf;       // 3 per boundary face
  std::vector<int> bfreg;
  std::vector<Label> lab;    // per cell
  // Per cell the edges of its current row, node pairs 12 13 14 23 24 34.
  std::vector<std::array<int, 6>> cedges;

  explicit Pass(Ptr<Grid> const& g) {
    Ptr<IArray2> const& c = gCellNodes(g);
    int const nc = c->nrow(), nn = g->coord->nrow();
    Ptr<IArray1> cr = gCellRegions(g), br = gBFaceRegions(g);
    int const nb = br->nall();
    read_rows(*g->coord, nn, 3, x);
    read_rows(*c, nc, 4, cn);
    read_rows(*cr, nc, 1, creg);
    read_rows(*gBFaceNodes(g), nb, 3, bf);
    read_rows(*br, nb, 1, bfreg);
    faces_.reserve(4 * (size_t)nb);
    for (int f = 0; f < nb; ++f) faces_.emplace(FaceKey(bf[3 * (size_t)f], bf[3 * (size_t)f + 1], bf[3 * (size_t)f + 2]), f + 1);
    on_boundary_.assign((size_t)nn + 1, 0);
    for (int v : bf) on_boundary_[(size_t)v] = 1;
    lab.assign((size_t)nc, Label{0, 0, 0});
    mid_.push_back(0);
    len_.push_back(0.0);
    le_ = gLocalEdges(3);
    edges_.reserve(3 * (size_t)nc);
    cedges.reserve(4 * (size_t)nc);
    for (int i = 1; i <= nc; ++i) cedges.push_back(edges_of(i));
    n_input_ = nc;
  }

  int ncells() const { return (int)creg.size(); }
  int nnodes() const { return (int)x.size() / 3; }
  int* row(int i) { return &cn[4 * (size_t)(i - 1)]; }

  // Six times the signed volume of the tetrahedron of row r.
  double signed_volume(int const* r) const {
    double d[3][3];
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) d[k][j] = x[3 * (size_t)(r[k + 1] - 1) + j] - x[3 * (size_t)(r[0] - 1) + j];
    return d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) - d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
           d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
  }

  // Labels input cell i unless it is labelled: the longest edge goes first,
  // the other two nodes in the order that makes the row positively
  // oriented, each face off the edge is marked on its longest edge. Equal lengths are told
  // apart by the end nodes (longer_than), never by the cell's own order:
  // two cells sharing a face must mark the same edge of it, or they split
  // it along different diagonals and leave the grid non-conforming.
  void label(int i) {
    if (i > n_input_ || lab[(size_t)i - 1][0] != 0) return;
    int* r = row(i);
    NearEdges near = near_edges(i);
    int best = 0;
    for (int k = 0; k < 6; ++k) {
      int const a = r[le_.pos[k][0] - 1], b = r[le_.pos[k][1] - 1];
      if (len_[(size_t)near.get(a, b)] > 0 &&
          (best == 0 || longer_than(near, a, b, r[le_.pos[best - 1][0] - 1], r[le_.pos[best - 1][1] - 1])))
        best = k + 1;
    }
    if (best == 0) return;  // all edges of length 0: no refinement edge
    int const a = r[le_.pos[best - 1][0] - 1], b = r[le_.pos[best - 1][1] - 1];
    sort_row(r, a < b ? a : b, a < b ? b : a);
    if (signed_volume(r) < 0) std::swap(r[2], r[3]);
    cedges[(size_t)i - 1] = near.of_row({r[0], r[1], r[2], r[3]});
    lab[(size_t)i - 1][0] = greatest(near, r, {2, 3, 6});
    lab[(size_t)i - 1][1] = greatest(near, r, {4, 5, 6});
  }

  // Bisects cell u once; a cell without type stays whole and nothing changes.
  bool bisect(int u) {
    Label const l = lab[(size_t)u - 1];
    int const type = check_type(l, u);
    if (type == 0) {
      printf("WARNING: bisecTet: no type for tetrahedron %i\n", u);
      return false;
    }
    int* r = row(u);
    int const P = r[0], Q = r[1], R = r[2], S = r[3];
    NearEdges near = near_edges(u);
    int const e = cedges[(size_t)u - 1][0];
    int M = mid_[(size_t)e];
    if (M == 0) {
      M = nnodes() + 1;
      for (int j = 0; j < 3; ++j) x.push_back((x[3 * (size_t)(P - 1) + j] + x[3 * (size_t)(Q - 1) + j]) * 0.5);
      mid_[(size_t)e] = M;
    }
    near.add(P, M, edge(P, M));
    near.add(M, Q, edge(M, Q));
    near.add(M, R, edge(M, R));
    near.add(M, S, edge(M, S));
    split_face(P, Q, R, M);
    split_face(P, Q, S, M);
    std::array<int, 4> cN{}, cU{};
    Label lN{}, lU{};
    int const a = l[0], b = l[1], f = l[2];
    bool const ab24 = a == 2 && b == 4;
    switch (type) {
      case 1:
      case 5:
        if (ab24) {
          cN = {P, R, M, S}, cU = {R, Q, M, S};
          lN = type == 1 ? Label{3, 5, 1} : Label{3, 4, 0};
          lU = type == 1 ? Label{3, 5, 1} : Label{2, 5, 0};
        } else {
          cN = {P, S, R, M}, cU = {S, Q, R, M};
          lN = type == 1 ? Label{2, 4, 1} : Label{2, 5, 0};
          lU = type == 1 ? Label{2, 4, 1} : Label{3, 4, 0};
        }
        break;
      case 2:
        if (a == 2) cN = {P, R, M, S}, lN = {3, 5, 0}, cU = {S, Q, R, M}, lU = {2, 4, f};
        else cN = {P, S, R, M}, lN = {2, 4, 0}, cU = {R, Q, M, S}, lU = {3, 5, f};
        break;
      case 3:
        if (a == 2) cN = {P, R, M, S}, lN = {3, 5, 0}, cU = {R, S, M, Q}, lU = {3, 5, f};
        else if (a == 3) cN = {P, S, R, M}, lN = {2, 4, 0}, cU = {R, S, M, Q}, lU = {3, 5, f};
        else if (b == 4) cN = {R, S, P, M}, lN = {2, 4, 0}, cU = {R, Q, M, S}, lU = {3, 5, f};
        else cN = {R, S, P, M}, lN = {2, 4, 0}, cU = {S, Q, R, M}, lU = {2, 4, f};
        break;
      default:
        cN = {R, S, M, P}, lN = {3, 5, 0}, cU = {R, S, M, Q}, lU = {3, 5, f};
    }
    // Every labelled row is positively oriented; children of the other
    // hand are turned back, so every tetrahedron of the pass stays so.
    std::array<int, 4> const parent{P, Q, R, S};
    if (flips_hand(cN, parent, M, Q)) swap_hand(cN, lN);
    if (flips_hand(cU, parent, M, P)) swap_hand(cU, lU);
    for (int j = 0; j < 4; ++j) r[j] = cU[(size_t)j];
    cn.insert(cn.end(), cN.begin(), cN.end());
    lab[(size_t)u - 1] = lU;
    lab.push_back(lN);
    creg.push_back(creg[(size_t)u - 1]);
    cedges[(size_t)u - 1] = near.of_row(cU);
    cedges.push_back(near.of_row(cN));
    return true;
  }

  // The cells holding an edge with a midpoint, in increasing order.
  std::vector<int> hanging() const {
    std::vector<int> h;
    for (int i = 1; i <= ncells(); ++i)
      for (int e : cedges[(size_t)i - 1])
        if (mid_[(size_t)e] != 0) {
          h.push_back(i);
          break;
        }
    return h;
  }

  Ptr<Grid> build() const {
    return gCreate(new_rows(x, 3), new_rows(cn, 4), new_vector(creg), new_rows(bf, 3), new_vector(bfreg));
  }

  Ptr<IArray2> labels() const {
    Ptr<IArray2> t = ia2Create(ncells(), 3);
    for (int i = 1; i <= ncells(); ++i)
      for (int j = 1; j <= 3; ++j) (*t)(i, j) = lab[(size_t)i - 1][(size_t)j - 1];
    return t;
  }

 private:
  NearEdges near_edges(int i) {
    NearEdges near;
    int const* r = row(i);
    for (int k = 0; k < 6; ++k) near.add(r[kPairs[k][0]], r[kPairs[k][1]], cedges[(size_t)i - 1][(size_t)k]);
    return near;
  }

  std::array<int, 6> edges_of(int i) {
    int const* r = row(i);
    return {edge(r[0], r[1]), edge(r[0], r[2]), edge(r[0], r[3]), edge(r[1], r[2]), edge(r[1], r[3]), edge(r[2], r[3])};
  }

  // The number of the edge a-b, made (with its squared length) when new.
  int edge(int a, int b) {
    uint64_t const key = edge_key(a, b);
    if (int const found = edges_.find(key)) return found;
    int const e = (int)mid_.size();
    edges_.insert(key, e);
    double l = 0.0;
    for (int j = 0; j < 3; ++j) {
      double const d = x[3 * (size_t)(a - 1) + j] - x[3 * (size_t)(b - 1) + j];
      l += d * d;
    }
    mid_.push_back(0);
    len_.push_back(l);
    return e;
  }

  // Edge a-b is longer than edge c-d: by squared length, equal lengths by
  // the smaller end node, then the smaller other end node.
  bool longer_than(NearEdges const& near, int a, int b, int c, int d) const {
    double const l1 = len_[(size_t)near.get(a, b)], l2 = len_[(size_t)near.get(c, d)];
    if (l1 != l2) return l1 > l2;
    return edge_key(a, b) < edge_key(c, d);
  }

  // The local edge (1..6 of the row r) among the candidates that is longest
  // by longer_than; edges of length 0 never count.
  int greatest(NearEdges const& near, int const* r, std::initializer_list<int> candidates) const {
    int const loc[7][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    int best = 0;
    for (int k : candidates) {
      int const a = r[loc[k][0]], b = r[loc[k][1]];
      if (len_[(size_t)near.get(a, b)] > 0 &&
          (best == 0 || longer_than(near, a, b, r[loc[best][0]], r[loc[best][1]])))
        best = k;
    }
    if (best == 0) printf("WARNING: IndexOfGreatestValue: no greatest value found\n");
    return best;
  }

  // Boundary face (P, Q, K) becomes (P, K, M) in its row and (Q, K, M) appended.
  // Most faces lie inside: a face with a corner off the boundary is no
  // boundary face, which spares the table a search that finds nothing.
  void split_face(int P, int Q, int K, int M) {
    if ((size_t)M >= on_boundary_.size()) on_boundary_.resize((size_t)M + 1, 0);
    if (!on_boundary_[(size_t)P] || !on_boundary_[(size_t)Q] || !on_boundary_[(size_t)K]) return;
    auto it = faces_.find(FaceKey(P, Q, K));
    if (it == faces_.end()) return;
    int const s = it->second, f = (int)bfreg.size() + 1;
    faces_.erase(it);
    int* r = &bf[3 * (size_t)(s - 1)];
    r[0] = P, r[1] = K, r[2] = M;
    bf.insert(bf.end(), {Q, K, M});
    bfreg.push_back(bfreg[(size_t)s - 1]);
    faces_.emplace(FaceKey(P, K, M), s);
    faces_.emplace(FaceKey(Q, K, M), f);
    on_boundary_[(size_t)M] = 1;
  }

  EdgeTable edges_;
  std::vector<int> mid_;
  std::vector<double> len_;
  std::unordered_map<FaceKey, int, FaceHash> faces_;
  std::vector<char> on_boundary_;  // per node, from 1: a corner of a boundary face
  LocalItems le_;
  int n_input_ = 0;
};

}  // namespace

void gBisection3D(Ptr<Grid>& grid, Ptr<IArray1> list, int flag) {
  if (gCellNodes(grid)->ncol() != 4 || grid->coord->ncol() < 3 || gBFaceNodes(grid)->ncol() != 3) {
    ErrorMsg("grid", false, "gBisection3D: a grid of tetrahedra in space is needed");
    return;
  }
  int const nc = gCellNodes(grid)->nrow(), nn = grid->coord->nrow();
  printf(">>> ---------- gBisection3D() BEGIN - %6i Cells %6i Nodes ---------\n", nc, nn);
  Pass p(grid);
  int const n = list ? list->nall() : 0;
  if (flag == 0) {
    for (int k = 1; k <= n; ++k)
      if ((*list)(k) >= 1 && (*list)(k) <= nc) p.label((*list)(k));
    for (int k = 1; k <= n; ++k)
      if ((*list)(k) >= 1 && (*list)(k) <= nc) p.bisect((*list)(k));
  } else if (flag == 1) {
    std::vector<char> marked((size_t)nn + 1, 0);
    for (int k = 1; k <= n; ++k)
      if ((*list)(k) >= 1 && (*list)(k) <= nn) marked[(size_t)(*list)(k)] = 1;
    auto holds = [&](int i) {
      int const* r = p.row(i);
      return marked[(size_t)r[0]] || marked[(size_t)r[1]] || marked[(size_t)r[2]] || marked[(size_t)r[3]];
    };
    for (int i = 1; i <= nc; ++i)
      if (holds(i)) p.label(i);
    for (int i = 1; i <= nc; ++i)
      if (holds(i)) p.bisect(i);
  }
  for (std::vector<int> h = p.hanging(); !h.empty(); h = p.hanging()) {
    for (int i : h) p.label(i);
    int done = 0;
    for (int i : h) done += p.bisect(i) ? 1 : 0;
    if (done == 0) {
      ErrorMsg("grid", false, "gBisection3D: %d cells keep a hanging node that no bisection removes",
               (int)h.size());
      fflush(stdout);
      return;
    }
  }
  Ptr<Grid> g = p.build();
  Ptr<Bisection3dExt> ext = grid->get_extension<Bisection3dExt>();
  if (!ext) {
    ext = Ptr<Bisection3dExt>(new Bisection3dExt());
    ext->usable = true;
    grid->add_extension(ext);
  }
  ext->labels = p.labels();
  g->add_usebale_extensions(*grid);
  grid = g;
  printf("<<< ---------- gBisection3D()  END  - %6i Cells %6i Nodes ---------\n", p.ncells(), p.nnodes());
  fflush(stdout);
}

void gBisection3DExtension(Ptr<Grid> const& from, Ptr<Grid>& to) {
  Ptr<Bisection3dExt> src = from->get_extension<Bisection3dExt>();
  if (!src) return;
  Ptr<Bisection3dExt> e(new Bisection3dExt());
  if (src->labels) {
    Ptr<IArray2> const& s = src->labels;
    e->labels = ia2Create(s->nrow(), s->ncol());
    for (int i = 1; i <= s->nrow(); ++i)
      for (int j = 1; j <= s->ncol(); ++j) (*e->labels)(i, j) = (*s)(i, j);
  }
  to->add_extension(e);
}

int edgeOf(int a, int b, Ptr<IArray2> const& node_edges) {
  int const w = node_edges->ncol();
  for (int i = 1; i <= w; ++i) {
    int const g = (*node_edges)(a, i);
    if (g == 0) break;
    for (int j = 1; j <= w; ++j)
      if ((*node_edges)(b, j) == g) return g;
  }
  printf("WARNING: edgeOf: there is no Edge between Points %i and %i\n", a, b);
  return 0;
}

void sortCellNodesRow(Ptr<IArray2> const& cell_nodes, int cell, int a, int b) {
  int r[4];
  for (int j = 0; j < 4; ++j) r[j] = (*cell_nodes)(cell, j + 1);
  sort_row(r, a, b);
  for (int j = 0; j < 4; ++j) (*cell_nodes)(cell, j + 1) = r[j];
}

void PrintCoordOfTriangle(Ptr<IArray2> const& cell_nodes, Ptr<DArray2> const& coord, int i) {
  printf("\nEckpunkte von Tetraeder %3i:\n", i);
  printf("%4i  %4i  %4i  %4i\n", (*cell_nodes)(i, 1), (*cell_nodes)(i, 2), (*cell_nodes)(i, 3),
         (*cell_nodes)(i, 4));
  for (int k = 1; k <= 4; ++k) {
    int const v = (*cell_nodes)(i, k);
    printf("Koordinaten von P%d von Tetraeder %3i:\n", k, i);
    printf(k < 4 ? "%5f  %5f  %5f\n" : "%5f  %5f  %5f\n\n\n", (*coord)(v, 1), (*coord)(v, 2), (*coord)(v, 3));
  }
}
