// The edgewise assembly of the Voronoi snippets: the box faces dual to the
// edges, built from incidences alone (edge-cell, cell-cell, boundary
// face-cell, edge-boundary face). A grid whose boxes cannot be closed stops
// the assembly with the failed check's expression; nothing is kept.
#include <vector>

#include "grid/adjacency.h"
#include "grid/gridfaces.h"
#include "grid/voronoisnippets.h"
#include "stdsys/dprintf.h"

namespace {

// The steps of the assembly, on the grid module's channel "grid_debug" only.
void say(char const* text) {
  if (dbgDebug(grid_dbg_debug)) dbgPrintf0("%s", text);
}
// Unlike the overload above, fmt is itself the format here and needs exactly one int conversion
// such as %d.
void say(char const* fmt, int v) {
  if (dbgDebug(grid_dbg_debug)) dbgPrintf0(fmt, v);
}

// expr is only the label handed on. The condition tested can be looser, as in put, where ivf <=
// nvf is tested under the label "ivf==nvf".
void check(bool ok, char const* expr) {
  if (!ok) vsCheckFailed(expr);
}

// Entries of row i of an incidence.
struct Row {
  // Points into the adjacency's own array, so a Row is usable only while that adjacency lives
  // unchanged. Positions in v start at 0, while the entries it holds are numbers counted from 1.
  int const* v;
  int n;
  int const* begin() const { return v; }
  int const* end() const { return v + n; }
};
Row row(Adjacency const& a, int i) {
  AdRow const r = adRow(a, i);
  return Row{a.ja->v + r.first, r.len};
}

// V does not own its table: plane and space point it at one they hold, and must do so before
// calling circumcentre_rows or copy_node.
struct Work {
  Ptr<Grid> g;
  int nc, nn, nbf, ne, dim;
  Ptr<Adjacency> ec;  // edge -> cells
  DArray2* V = nullptr;
  IArray2* F = nullptr;
};

// Cell k's circumcentre goes to row k, so a cell number serves directly as a point number in the
// faces.
void circumcentre_rows(Work& w) {
  IArray2 const& CN = *gCellNodes(w.g);
  DArray2 const& X = *w.g->coord;
  for (int k = 1; k <= w.nc; ++k) {
    double p[4][3], o[3];
    for (int i = 0; i <= w.dim; ++i)
      for (int j = 0; j < w.dim; ++j) p[i][j] = X(CN(k, i + 1), j + 1);
    if (w.dim == 2) vsTriCircumcenter2d(p[0], p[1], p[2], o);
    else vsTetCircumcenter3d(p[0], p[1], p[2], p[3], o);
    for (int j = 0; j < w.dim; ++j) (*w.V)(k, j + 1) = o[j];
  }
}

void copy_node(Work& w, int node, int r) {
  for (int j = 1; j <= w.dim; ++j) (*w.V)(r, j) = (*w.g->coord)(node, j);
}

void plane(Work& w, VoronoiSnippets& vs) {
  IArray2 const& BN = *gBFaceNodes(w.g);
  IArray2 const& BE = *w.g->adj[gBFace][gEdge];
  say("Bnode mark & count ...\n");
  // Zero means the node is on no boundary face; the others are numbered 1 to nbn as they are first
  // met. The count must be complete before the coordinate table is sized.
  std::vector<int> bnum((size_t)w.nn + 1, 0);
  int nbn = 0;
  for (int j = 1; j <= w.nbf; ++j)
    for (int i = 1; i <= 2; ++i)
      if (!bnum[(size_t)BN(j, i)]) bnum[(size_t)BN(j, i)] = ++nbn;
  say("Voronoi coordinates ...\n");
  // Rows run cells, then boundary face midpoints, then boundary nodes. A square cut into two
  // triangles has nc = 2, nbf = 4 and nbn = 4: rows 1 to 2, 3 to 6 and 7 to 10.
  Ptr<DArray2> vc(new DArray2(nbn + w.nbf + w.nc, 2));
  w.V = vc.get();
  circumcentre_rows(w);
  std::vector<int> ebf((size_t)w.ne + 1, 0);
  for (int j = 1; j <= w.nbf; ++j) {
    for (int c = 1; c <= 2; ++c) (*vc)(w.nc + j, c) = ((*w.g->coord)(BN(j, 1), c) + (*w.g->coord)(BN(j, 2), c)) * 0.5;
    // In the plane a boundary face is a single edge. Inverting that map lets an edge with one cell
    // find the midpoint row of its face.
    ebf[(size_t)BE(j, 1)] = j;
  }
  for (int v = 1; v <= w.nn; ++v)
    if (bnum[(size_t)v]) copy_node(w, v, w.nc + w.nbf + bnum[(size_t)v]);
  say("Interior Voronoi facets ...\n");
  // One segment per edge, then two per boundary face: the square of two triangles has 5 edges and
  // 4 boundary faces, hence 5 + 8 = 13 rows.
  Ptr<IArray2> vf(new IArray2(w.ne + 2 * w.nbf, 2));
  IArray2& F = *vf;
  int ivf = 1;
  for (int e = 1; e <= w.ne; ++e, ++ivf) {
    Row const cells = row(*w.ec, e);
    if (cells.n == 1) {
      check(ebf[(size_t)e] != 0, "ebf(ie)!=0");
      F(ivf, 1) = cells.v[0], F(ivf, 2) = w.nc + ebf[(size_t)e];
    } else {
      F(ivf, 1) = cells.v[0], F(ivf, 2) = cells.v[1];
    }
  }
  say("Boundary  Voronoi facets ...\n");
  check(ivf == w.ne + 1, "ivf==(ne+1)");
  for (int j = 1; j <= w.nbf; ++j)
    for (int i = 1; i <= 2; ++i, ++ivf) F(ivf, 1) = w.nc + w.nbf + bnum[(size_t)BN(j, i)], F(ivf, 2) = w.nc + j;
  check(ivf == w.ne + 2 * w.nbf + 1, "ivf==(nvf+1)");
  vs.NCellFaces = w.ne;
  vs.NBoundaryFaces = 2 * w.nbf;
  vs.VCoord = vc;
  vs.VFaces = vf;
}

// The two outer boundary faces of edge e, in the order of its face row.
void outer_faces(Adjacency const& ef, Adjacency const& fc, int e, int& f1, int& f2) {
  Row const faces = row(ef, e);
  check(faces.n >= 2, "lne>=2");
  int ibf = 0;
  f1 = f2 = 0;
  for (int f : faces)
    if (row(fc, f).n == 1) {
      ++ibf;
      if (ibf == 1) f1 = f;
      else if (ibf == 2) f2 = f;
    }
  // With exactly two outer faces the cells around the edge can form one fan from f1 to f2. An edge
  // along which two bodies merely touch has four, and fails here.
  check(ibf == 2, "ibf==2");
}

void space(Work& w, VoronoiSnippets& vs) {
  say("Cell Cell adjacency...\n");
  Ptr<Adjacency> cn = adCreateFA2(gCellNodes(w.g), w.nn);
  Ptr<Adjacency> nc = adTranspose(cn);
  // The 3 asks for three common nodes, so cc relates cells that share a face, and fc below relates
  // a boundary face to the cells it bounds.
  Ptr<Adjacency> cc = adPnMultiply(cn, nc, 3);
  check(cc->n == w.nc, "ia1NRow(gcc_ia)==nc+1");
  Ptr<Adjacency> fc = adPnMultiply(adCreateFA2(gBFaceNodes(w.g), w.nn), nc, 3);
  Ptr<Adjacency> ef = adTranspose(adCreateFA2(w.g->adj[gBFace][gEdge], w.ne));
  Ptr<IArray1> bregions = gBFaceRegions(w.g);
  IArray2 const& BN = *gBFaceNodes(w.g);
  IArray2 const& BE = *w.g->adj[gBFace][gEdge];
  IArray2 const& EN = *gEdgeNodes(w.g);
  DArray2 const& X = *w.g->coord;
  say("Bedge and node  mark and count ...\n");
  std::vector<int> bedge((size_t)w.ne + 1, 0), bnum((size_t)w.nn + 1, 0);
  int nbe = 0, nbn = 0;
  for (int j = 1; j <= w.nbf; ++j) {
    // A boundary face with two cells lies inside the grid. Only faces with one cell mark their
    // edges and nodes, and that mark decides below between a closed ring and an open fan.
    if (row(*fc, j).n != 1) continue;
    for (int i = 1; i <= 3; ++i) {
      if (!bedge[(size_t)BE(j, i)]) bedge[(size_t)BE(j, i)] = ++nbe;
      if (!bnum[(size_t)BN(j, i)]) bnum[(size_t)BN(j, i)] = ++nbn;
    }
  }
  say("ne= %d\n", w.ne);
  say("nbe= %d\n", nbe);
  say("Voronoi coordinates: \n");
  int const r0 = w.nc + w.nbf;  // edge point rows follow
  // Every edge gets a point row, but only marked nodes do. A single tetrahedron has 1 cell, 4
  // faces, 6 edges and 4 nodes, so r0 = 5 and the table has 15 rows.
  Ptr<DArray2> vc(new DArray2(r0 + w.ne + nbn, 3));
  DArray2& V = *vc;
  w.V = vc.get();
  circumcentre_rows(w);
  // Inner boundary faces get a row too, so that face j stays at nc + j without a lookup. The edge
  // points below read these rows, so they must be filled first.
  for (int j = 1; j <= w.nbf; ++j) {
    double p[3][3], o[3];
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c) p[i][c] = X(BN(j, i + 1), c + 1);
    vsTriCircumcenter3d(p[0], p[1], p[2], o);
    for (int c = 0; c < 3; ++c) V(w.nc + j, c + 1) = o[c];
  }
  for (int v = 1; v <= w.nn; ++v)
    if (bnum[(size_t)v]) copy_node(w, v, r0 + w.ne + bnum[(size_t)v]);
  say("Voronoi facets ...\n");
  int nvf = 0, nbvf = 0;
  for (int e = 1; e <= w.ne; ++e) {
    int const lnc = row(*w.ec, e).n;
    if (!bedge[(size_t)e]) {
      nvf += lnc;
      continue;
    }
    int f1, f2;
    outer_faces(*ef, *fc, e, f1, f2);
    double m[3], P1[3], P2[3];
    for (int c = 0; c < 3; ++c) {
      m[c] = (X(EN(e, 1), c + 1) + X(EN(e, 2), c + 1)) * 0.5;
      P1[c] = V(w.nc + f1, c + 1), P2[c] = V(w.nc + f2, c + 1);
    }
    // On a flat piece of boundary the box face ends where the two face
    // circumcentres meet the edge; elsewhere at the edge midpoint.
    bool const mid = (*bregions)(f1) == (*bregions)(f2) && vsColinear(P1, m, P2);
    for (int c = 0; c < 3; ++c) V(r0 + e, c + 1) = mid ? (P1[c] + P2[c]) * 0.5 : m[c];
    // An open fan has one facet more than it has cells, because both of its ends run to a face
    // circumcentre. The single tetrahedron has lnc = 1 at each of 6 edges: nvf = 12 and nbvf = 24.
    nvf += lnc + 1;
    nbvf += 4;
  }
  say("nvf= %d\n", nvf);
  say("nbvf= %d\n", nbvf);
  Ptr<IArray2> vf(new IArray2(nvf + nbvf, 3));
  IArray2& F = *vf;
  // Marks the cells around the current edge that the walk has yet to reach. It must be all zero
  // again before the next edge starts.
  std::vector<char> cmark((size_t)w.nc + 1, 0);
  int ivf = 0, ibvf = 0;
  auto put = [&](int a, int b, int c) {
    ++ivf;
    check(ivf <= nvf, "ivf==nvf");
    F(ivf, 1) = a, F(ivf, 2) = b, F(ivf, 3) = c;
  };
  // The first still marked face neighbour of cell k, unmarked; 0 for none.
  auto next_marked = [&](int k) {
    // Clearing a mark as the cell is taken keeps the walk from turning back. The callers unmark
    // their starting cell first, so cell k cannot be returned as its own neighbour.
    for (int q : row(*cc, k))
      if (cmark[(size_t)q]) {
        cmark[(size_t)q] = 0;
        return q;
      }
    return 0;
  };
  for (int e = 1; e <= w.ne; ++e) {
    int const r = r0 + e;
    Row const cells = row(*w.ec, e);
    for (int k : cells) cmark[(size_t)k] = 1;
    if (!bedge[(size_t)e]) {
      // The point of an inner edge is the mean of its cells' circumcentres; boundary edges got
      // theirs in the counting pass.
      for (int c = 1; c <= 3; ++c) {
        double s = 0;
        for (int k : cells) s += V(k, c);
        V(r, c) = s / cells.n;
      }
      int const s = cells.v[0];
      cmark[(size_t)s] = 0;
      int cur = s, written = 0;
      for (;;) {
        int nx = next_marked(cur);
        // No marked neighbour left means the ring closes on its start. Cells 7, 9, 4 in a ring
        // give the pairs 7-9, 9-4, 4-7: three facets for three cells.
        if (!nx) nx = s;
        put(r, cur, nx);
        ++written;
        if (vs.test) {
          if (dbgDebug(grid_dbg_debug)) dbgPrintf0("--- %d %d %d\n", ivf, cur, nx);
        }
        cur = nx;
        if (nx == s) break;
      }
      // A walk that misses cells leaves the rows short of the count.
      check(written == cells.n, "ivf==nvf");
      continue;
    }
    int f1, f2;
    outer_faces(*ef, *fc, e, f1, f2);
    // f1 is an outer face, so its row holds one cell, and the fan starts there.
    int const c1 = row(*fc, f1).v[0];
    check(cmark[(size_t)c1] != 0, "!cmark(gec_ja(je))");
    int const first = ivf;
    put(r, w.nc + f1, c1);
    cmark[(size_t)c1] = 0;
    int cur = c1;
    for (int nx; (nx = next_marked(cur)) != 0; cur = nx) {
      check(nx != c1, "!ic1");
      put(r, cur, nx);
    }
    // Cells a, b, c between the faces give f1-a, a-b, b-c, c-f2: four facets for three cells.
    put(r, cur, w.nc + f2);
    check(ivf - first == cells.n + 1, "lnc+1==xlnc");
    for (int k : cells) check(!cmark[(size_t)k], "!cmark(gec_ja(je))");
    int const n1 = r0 + w.ne + bnum[(size_t)EN(e, 1)], n2 = r0 + w.ne + bnum[(size_t)EN(e, 2)];
    // The box faces lying on the boundary itself: on each outer face, one triangle towards either
    // end node of the edge.
    int const rows[4][3] = {{r, w.nc + f1, n1}, {r, w.nc + f1, n2}, {r, w.nc + f2, n1}, {r, w.nc + f2, n2}};
    for (auto const& q : rows) {
      ++ibvf;
      check(ibvf <= nbvf, "ibvf==nbvf");
      for (int c = 0; c < 3; ++c) F(nvf + ibvf, c + 1) = q[c];
    }
  }
  if (vs.test) {
    if (dbgDebug(grid_dbg_debug)) dbgPrintf0("--- YYY %d %d\n", ivf, nvf);
  }
  check(ivf == nvf, "ivf==nvf");
  check(ibvf == nbvf, "ibvf==nbvf");
  vs.NCellFaces = nvf;
  vs.NBoundaryFaces = nbvf;
  vs.VCoord = vc;
  vs.VFaces = vf;
}

}  // namespace

void VoronoiSnippets::assemble_edgewise(Ptr<Grid> g) {
  say("Edgewise assembly\n");
  say("Orientation...\n");
  int const d = g->coord->ncol();
  if (d != 2 && d != 3) throw std::invalid_argument("VoronoiSnippets: the grid's coordinates have neither 2 nor 3 columns");
  vsCorrectOrientation(g);
  say("Edges...\n");
  // Edges derived elsewhere may lack the boundary faces' edges: derive again.
  if (!g->adj[gBFace][gEdge]) gDisposeEdges(g);
  // The edge tables must exist before ne is read and the edge incidences are built.
  gPrepareEdges(g);
  Work w;
  w.g = g;
  w.nc = gCellNodes(g)->nrow();
  w.nn = g->coord->nrow();
  w.nbf = gBFaceNodes(g)->nrow();
  w.ne = gEdgeNodes(g)->nrow();
  w.dim = d;
  say("Edge cell adjacency ...\n");
  w.ec = adTranspose(adCreateFA2(gCellEdges(g), w.ne));
  check(w.ec->n == w.ne, "ia1NRow(gec_ia)==ne+1");
  // The members change only once the assembly has gone through.
  VoronoiSnippets built(*this);
  if (d == 2) plane(w, built);
  else space(w, built);
  built.dim = d;
  *this = built;
}
