// Triangle refinement by newest-vertex bisection: the labelling, the closure
// walks that mark base edges, the midpoints with their boundary-face splits,
// the divisions, and the list and counter forms of one call.
#include "grid/bisection_2d.h"

#include <cstdio>

#include "grid/bisection_2d_work.h"
#include "grid/bisection_rows.h"
#include "stdcxx/error.h"

using namespace bisection2d;
using namespace bisection_rows;

namespace bisection2d {

bool triangle_grid(Ptr<Grid> const& g, char const* op) {
  if (gCellNodes(g)->ncol() == 3 && g->coord->ncol() >= 2 && gBFaceNodes(g)->ncol() == 2) return true;
  ErrorMsg("grid", false, "%s: a grid of triangles in the plane is needed", op);
  return false;
}

Work prepare(Ptr<Grid> const& g) {
  Work w;
  Ptr<IArray2> const& cn = gCellNodes(g);
  w.K = cn->nrow();
  w.N = g->coord->nrow();
  Ptr<IArray1> breg = gBFaceRegions(g);
  w.F = breg->nall();
  // Room for a level, which at most quadruples the cells.
  w.xy.reserve(8 * (size_t)w.N);
  w.cn.reserve(12 * (size_t)w.K);
  w.creg.reserve(4 * (size_t)w.K);
  read_rows(*g->coord, w.N, 2, w.xy);
  read_rows(*cn, w.K, 3, w.cn);
  read_rows(*gCellRegions(g), w.K, 1, w.creg);
  read_rows(*gBFaceNodes(g), w.F, 2, w.bf);
  read_rows(*breg, w.F, 1, w.bfreg);
  derive_edges(w);
  return w;
}

// Edges numbered in the order the cells meet them; the cell across an edge
// is found among the cells at its first node.
void derive_edges(Work& w) {
  w.K = w.ncells();
  w.N = w.nnodes();
  w.F = w.nfaces();
  // Per node the cells at it, each with the two nodes that follow it in the
  // cell's row and its own place there, side by side for the search below.
  struct At {
    int c, k, o1, o2;
  };
  std::vector<int> start((size_t)w.N + 2, 0);
  for (int v : w.cn) ++start[(size_t)v + 1];
  for (int v = 1; v <= w.N + 1; ++v) start[(size_t)v] += start[(size_t)v - 1];
  std::vector<At> at(3 * (size_t)w.K);
  {
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int i = 1; i <= w.K; ++i) {
      int const* r = w.cell(i);
      for (int k = 0; k < 3; ++k) at[(size_t)fill[(size_t)r[k]]++] = At{i, k, r[(k + 1) % 3], r[(k + 2) % 3]};
    }
  }
  w.ce.assign(3 * (size_t)w.K, 0);
  w.en.clear();
  w.ec.clear();
  w.en.reserve(3 * (size_t)w.K);
  w.ec.reserve(3 * (size_t)w.K);
  int e = 0;
  for (int i = 1; i <= w.K; ++i)
    for (int j = 0; j < 3; ++j) {
      if (w.ce[3 * (size_t)(i - 1) + j] != 0) continue;
      // Local edge j lacks local node j.
      int const a = w.cell(i)[(j + 1) % 3], b = w.cell(i)[(j + 2) % 3];
      w.ce[3 * (size_t)(i - 1) + j] = ++e;
      w.en.push_back(a < b ? a : b);
      w.en.push_back(a < b ? b : a);
      int other = 0;
      for (int p = start[(size_t)a]; p < start[(size_t)a + 1]; ++p) {
        At const& t = at[(size_t)p];
        if (t.c == i || (t.o1 != b && t.o2 != b)) continue;
        other = t.c;
        // The local edge of c that lacks its third node.
        int const l = t.o1 == b ? (t.k + 2) % 3 : (t.k + 1) % 3;
        if (w.ce[3 * (size_t)(other - 1) + l] == 0) w.ce[3 * (size_t)(other - 1) + l] = e;
        break;
      }
      w.ec.push_back(i < other || other == 0 ? i : other);
      w.ec.push_back(i < other || other == 0 ? other : i);
    }
  w.E = e;
}

Ptr<Grid> build(Work const& w) {
  return gCreate(new_rows(w.xy, 2), new_rows(w.cn, 3), new_vector(w.creg), new_rows(w.bf, 2), new_vector(w.bfreg));
}

}  // namespace bisection2d

namespace {

// One level of refinement on the working arrays: walks from the start cells,
// then the divisions of the input cells. counters, when given, holds one
// entry per cell and is passed down to the children.
class Level {
 public:
  Level(Work& w, std::vector<int>* counters) : w_(w), counters_(counters), mid_((size_t)w.E + 1, 0) {
    if (counters) counters->reserve(4 * counters->size());
    for (int f = 1; f <= w.nfaces(); ++f) faces_.emplace(pair_key(w.face(f)[0], w.face(f)[1]), f);
  }

  void walk(int s) {
    for (int j = s; j != 0;) {
      int const e = w_.edge_without(j, w_.cell(j)[0]);
      if (e == 0 || mid_[(size_t)e] != 0) return;
      mid_[(size_t)e] = add_point(j);
      j = w_.neighbor(j, e);
    }
  }

  void divide_all() {
    for (int t = 1; t <= w_.K; ++t) {
      int* row = w_.cell(t);
      int const e = w_.edge_without(t, row[0]);
      if (e == 0 || mid_[(size_t)e] == 0) continue;
      int const l = w_.edge_without(t, row[2]), r = w_.edge_without(t, row[1]);
      int const q = divide(t, mid_[(size_t)e]);
      if (r > 0 && mid_[(size_t)r] != 0) divide(q, mid_[(size_t)r]);
      if (l > 0 && mid_[(size_t)l] != 0) divide(t, mid_[(size_t)l]);
    }
  }

 private:
  // The midpoint of cell j's base edge; a boundary face on that edge is
  // split into (n3, m), keeping its row, and (m, n2), appended.
  int add_point(int j) {
    int const n2 = w_.cell(j)[1], n3 = w_.cell(j)[2];
    int const m = w_.nnodes() + 1;
    double const x = (w_.xy[2 * (size_t)(n2 - 1)] + w_.xy[2 * (size_t)(n3 - 1)]) * 0.5;
    double const y = (w_.xy[2 * (size_t)(n2 - 1) + 1] + w_.xy[2 * (size_t)(n3 - 1) + 1]) * 0.5;
    w_.xy.push_back(x);
    w_.xy.push_back(y);
    auto it = faces_.find(pair_key(n2, n3));
    if (it == faces_.end()) return m;
    int const i = it->second, f = w_.nfaces() + 1;
    faces_.erase(it);
    w_.bf.push_back(m);
    w_.bf.push_back(n2);
    w_.bfreg.push_back(w_.bfreg[(size_t)i - 1]);
    w_.face(i)[0] = n3;
    w_.face(i)[1] = m;
    faces_.emplace(pair_key(n3, m), i);
    faces_.emplace(pair_key(m, n2), f);
    return m;
  }

  // Row a = (p, l, r) becomes (m, p, l); (m, r, p) is appended.
  int divide(int a, int m) {
    int const q = w_.ncells() + 1;
    int const p = w_.cell(a)[0], l = w_.cell(a)[1], r = w_.cell(a)[2];
    w_.cn.insert(w_.cn.end(), {m, r, p});
    int* row = w_.cell(a);
    row[0] = m;
    row[1] = p;
    row[2] = l;
    w_.creg.push_back(w_.creg[(size_t)a - 1]);
    if (counters_) {
      int const c = (*counters_)[(size_t)a - 1] - 1;
      (*counters_)[(size_t)a - 1] = c;
      counters_->push_back(c);
    }
    return q;
  }

  Work& w_;
  std::vector<int>* counters_;
  std::vector<int> mid_;
  std::unordered_map<uint64_t, int> faces_;  // first face row on each node pair
};

}  // namespace

void labelTriangulation2D(Ptr<Grid> g) {
  if (!triangle_grid(g, "labelTriangulation2D")) return;
  Ptr<IArray2> const& cn = gCellNodes(g);
  DArray2 const& x = *g->coord;
  for (int i = 1; i <= cn->nrow(); ++i) {
    int n[3] = {(*cn)(i, 1), (*cn)(i, 2), (*cn)(i, 3)};
    auto d2 = [&](int a, int b) {
      double const dx = x(a, 1) - x(b, 1), dy = x(a, 2) - x(b, 2);
      return dx * dx + dy * dy;
    };
    double const l1 = d2(n[1], n[2]), l2 = d2(n[2], n[0]), l3 = d2(n[0], n[1]);
    int r[3] = {n[0], n[1], n[2]};
    if (l2 >= l3 && l2 >= l1) {
      r[0] = n[1], r[1] = n[2], r[2] = n[0];
    } else if (l3 >= l1 && l3 >= l2) {
      r[0] = n[2], r[1] = n[0], r[2] = n[1];
    }
    double const o = (x(r[1], 1) - x(r[0], 1)) * (x(r[2], 2) - x(r[0], 2)) -
                     (x(r[1], 2) - x(r[0], 2)) * (x(r[2], 1) - x(r[0], 1));
    if (o < 0) std::swap(r[1], r[2]);
    for (int j = 0; j < 3; ++j) (*cn)(i, j + 1) = r[j];
  }
}

Ptr<Grid> gBisection2D(Ptr<Grid> const& g_in, Ptr<IArray1> const& bisec, int flag) {
  if (!triangle_grid(g_in, "gBisection2D")) return g_in;
  int const K = gCellNodes(g_in)->nrow(), N = g_in->coord->nrow();
  printf(">>> ----------- gBisection2D()  BEGIN %6i Cells %6i Nodes---------\n", K, N);
  Work w = prepare(g_in);
  if (flag != 0 && flag != 1) {
    printf("Please enter 0 or 1 as flag.\n");
    fflush(stdout);
    return g_in;
  }
  Level level(w, nullptr);
  int const n = bisec ? bisec->nall() : 0;
  if (flag == 0) {
    // Entries that name no cell are outside the operation's domain: skipped.
    for (int k = 1; k <= n; ++k)
      if ((*bisec)(k) >= 1 && (*bisec)(k) <= K) level.walk((*bisec)(k));
  } else {
    std::vector<char> marked((size_t)N + 1, 0);
    for (int k = 1; k <= n; ++k)
      if ((*bisec)(k) >= 1 && (*bisec)(k) <= N) marked[(size_t)(*bisec)(k)] = 1;
    for (int i = 1; i <= K; ++i) {
      int const* row = w.cell(i);
      if (marked[(size_t)row[0]] || marked[(size_t)row[1]] || marked[(size_t)row[2]]) level.walk(i);
    }
  }
  level.divide_all();
  Ptr<Grid> g = build(w);
  printf("<<< ----------- gBisection2D()   END  %6i Cells %6i Nodes---------\n", w.ncells(), w.nnodes());
  fflush(stdout);
  return g;
}

Ptr<Grid> gBisection2D(Ptr<Grid> const& g_in, Ptr<IArray1>& bisec) {
  if (!triangle_grid(g_in, "gBisection2D")) return g_in;
  int const K = gCellNodes(g_in)->nrow();
  if (!bisec || bisec->nall() != K) {
    printf("%s %s\n", "bisec must be as log as CellNodes. Maybe you want to",
           "take a look at gBisection2D(g_in,bisec,flag) as well.");
    fflush(stdout);
    return g_in;
  }
  // One level after the other on the same working arrays; only the last
  // becomes a grid.
  Work w = prepare(g_in);
  std::vector<int> counters;
  read_rows(*bisec, K, 1, counters);
  // Room for uniform levels (each doubles the cells), within reason.
  int top = 0;
  for (int c : counters) top = c > top ? c : top;
  size_t const cells = (size_t)K << (top < 6 ? top : 6);
  w.cn.reserve(3 * cells);
  w.creg.reserve(cells);
  w.xy.reserve(2 * cells);
  counters.reserve(cells);
  for (;;) {
    Level level(w, &counters);
    for (int i = 1; i <= w.K; ++i)
      if (counters[(size_t)i - 1] > 0) level.walk(i);
    level.divide_all();
    bool more = false;
    for (int c : counters) more = more || c > 0;
    if (!more) break;
    derive_edges(w);
  }
  unsigned long ext[2] = {0, (unsigned long)counters.size()};
  bisec->extend(ext);
  for (size_t i = 0; i < counters.size(); ++i) (*bisec)((int)i + 1) = counters[i];
  return build(w);
}
