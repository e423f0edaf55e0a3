// Output of the Voronoi diagram dual to the tetrahedralization: vertices
// (circumcentres), edges (one per face, rays at the hull), facets (one per
// edge, walked around it) and cells (one per point).
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// Scratch of one Voronoi output: the Voronoi edge of each face and the
// Voronoi facet of each edge of every tetrahedron (by its number), and a
// tetrahedron at each point (points need not have link words).
struct qembramesh::voronoitables {
  std::vector<int> faceedge;   // 4 per tetrahedron
  std::vector<int> edgefacet;  // 6 per tetrahedron, by locver2edge
  std::map<point, tetrahedron> pointtet;
};

void qembramesh::outvoronoivertices(qembraio* out, voronoitables& vt) {
  const long count = tetpool->livecount;
  const int g = firstoutnumber();
  meshoutput o(behavior, out, ".v.node", "Writing Voronoi vertices.");
  if (out != nullptr) {
    out->numberofvpoints = (int)count;
    out->vpointlist = ioutil::allocarray<double>((size_t)count * 3);
  } else {
    std::fprintf(o.file(), "%ld  3  0  0\n", count);
  }
  int j = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    setelemmarker(rec, j);
    for (int i = 0; i < 4; i++) vt.pointtet[tetcorner(rec, i)] = rec;
    double cent[3];
    circumsphere(tetcorner(rec, 0), tetcorner(rec, 1), tetcorner(rec, 2), tetcorner(rec, 3), cent,
                 nullptr);
    if (out != nullptr) {
      for (int i = 0; i < 3; i++) out->vpointlist[(size_t)j * 3 + i] = cent[i];
    } else {
      std::fprintf(o.file(), "%4d  %16.8e %16.8e %16.8e\n", j + g, cent[0], cent[1], cent[2]);
    }
    j++;
  }
  setelemmarker(dummytet, -1);
  o.finish();
}

void qembramesh::outvoronoiedges(qembraio* out, voronoitables& vt) {
  const long count = (4 * tetpool->livecount + hullfacecount) / 2;
  const int g = firstoutnumber();
  meshoutput o(behavior, out, ".v.edge", "Writing Voronoi edges.");
  if (out != nullptr) {
    out->numberofvedges = (int)count;
    out->vedgelist = ioutil::allocarray<qembraio::voroedge>((size_t)count);
  } else {
    std::fprintf(o.file(), "%ld  0\n", count);
  }
  int k = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    const int number = elemmarker(rec);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet != dummytet && !(t.tet < n.tet)) continue;
      t.ver = 0;
      qembraio::voroedge e{number + g, -1, {0.0, 0.0, 0.0}};
      if (n.tet == dummytet) {
        double u[3], v[3];
        vec::sub(dest(t), org(t), u);
        vec::sub(apex(t), org(t), v);
        vec::cross(u, v, e.vnormal);
        double len = vec::len(e.vnormal);
        if (len > 0.0) {
          for (double& c : e.vnormal) c /= len;
        }
      } else {
        e.vertex2 = elemmarker(n.tet) + g;
        vt.faceedge[(size_t)elemmarker(n.tet) * 4 + n.loc] = k;
      }
      vt.faceedge[(size_t)number * 4 + t.loc] = k;
      if (out != nullptr) {
        out->vedgelist[k] = e;
      } else if (e.vertex2 < 0) {
        std::fprintf(o.file(), "%4d  %4d -1 %g %g %g\n", k + g, e.vertex1, e.vnormal[0],
                     e.vnormal[1], e.vnormal[2]);
      } else {
        std::fprintf(o.file(), "%4d  %4d %4d\n", k + g, e.vertex1, e.vertex2);
      }
      k++;
    }
  }
  o.finish();
}

// The Voronoi edges around the edge of t, in turning order from the face
// where the ownership walk ended (a hull ray first when the edge is on the
// hull); every tetrahedron passed records facet f for the edge.
void qembramesh::voronoifacetedges(const triface& end, int hull, int f, voronoitables& vt,
                                   std::vector<int>& edges) {
  edges.clear();
  triface spin = end;
  if (hull > 0) {
    edges.push_back(vt.faceedge[(size_t)elemmarker(spin.tet) * 4 + spin.loc]);
    reverseedge(spin);
  }
  long steps = 0;
  while (nextface(spin)) {
    walkguard(steps, 2 * tetpool->livecount + 4, "outvoronoi");
    const size_t number = (size_t)elemmarker(spin.tet);
    vt.edgefacet[number * 6 + locver2edge[spin.loc][spin.ver]] = f;
    edges.push_back(vt.faceedge[number * 4 + spin.loc]);
    if (hull == 0 && spin.tet == end.tet && spin.loc == end.loc) break;
  }
}

// The facet count is that of the walk that writes them, so header and
// lines agree for any mesh.
void qembramesh::outvoronoifacets(qembraio* out, voronoitables& vt) {
  const long count = countedges();
  const int g = firstoutnumber();
  const int first = input->firstnumber;
  meshoutput o(behavior, out, ".v.face", "Writing Voronoi faces.");
  if (out != nullptr) {
    out->numberofvfacets = (int)count;
    out->vfacetlist = ioutil::allocarray<qembraio::vorofacet>((size_t)count);
  } else {
    std::fprintf(o.file(), "%ld  0\n", count);
  }
  std::vector<int> edges;
  int f = 0;
  foreachedge([&](const triface& t, int hull, const triface& end) {
    voronoifacetedges(end, hull, f, vt, edges);
    int cell1 = pointmark(org(t)) - first + g, cell2 = pointmark(dest(t)) - first + g;
    const int n = (int)edges.size();
    if (out != nullptr) {
      qembraio::vorofacet& vf = out->vfacetlist[f];
      vf.cell1 = cell1;
      vf.cell2 = cell2;
      vf.elist = ioutil::allocarray<int>((size_t)n + 1);
      vf.elist[0] = n;
      for (int i = 0; i < n; i++) vf.elist[i + 1] = edges[i] + g;
    } else {
      std::fprintf(o.file(), "%4d  %4d %4d  %-2d ", f + g, cell1, cell2, n);
      for (int i = 0; i < n; i++) std::fprintf(o.file(), " %d", edges[i] + g);
      std::fprintf(o.file(), "\n");
    }
    f++;
  });
  o.finish();
}

// One cell per live point, so that cell numbers stay the point numbers the
// facets name; a point without tetrahedra has an empty cell.
void qembramesh::outvoronoicells(qembraio* out, voronoitables& vt) {
  const long count = pointpool->livecount;
  const int g = firstoutnumber();
  meshoutput o(behavior, out, ".v.cell", "Writing Voronoi cells.");
  if (out != nullptr) {
    out->numberofvcells = (int)count;
    out->vcelllist = ioutil::allocarray<int*>((size_t)count);
  } else {
    std::fprintf(o.file(), "%ld\n", count);
  }
  list tetlist(sizeof(triface), nullptr, 256, 128);
  list ptlist(sizeof(point), nullptr, 256, 128);
  std::vector<int> facets;
  int c = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    facets.clear();
    auto it = vt.pointtet.find(p);
    if (it != vt.pointtet.end()) {
      triface start;
      start.tet = it->second;
      tetlist.clear();
      ptlist.clear();
      tetlist.append(&start);
      formstarpolyhedron(p, &tetlist, &ptlist, true);
      for (int i = 0; i < ptlist.len(); i++) {
        facets.push_back(starfacet(p, *static_cast<point*>(ptlist[i]), tetlist, vt));
      }
    }
    const int n = (int)facets.size();
    if (out != nullptr) {
      int* cell = ioutil::allocarray<int>((size_t)n + 1);
      cell[0] = n;
      for (int i = 0; i < n; i++) cell[i + 1] = facets[i] + g;
      out->vcelllist[c] = cell;
    } else {
      std::fprintf(o.file(), "%4d  %-2d ", c + g, n);
      for (int i = 0; i < n; i++) std::fprintf(o.file(), " %d", facets[i] + g);
      std::fprintf(o.file(), "\n");
    }
    c++;
  }
  o.finish();
}

// The Voronoi facet of edge pq, found in a tetrahedron of p's star.
int qembramesh::starfacet(point p, point q, list& tetlist, const voronoitables& vt) {
  for (int j = 0; j < tetlist.len(); j++) {
    triface t = *static_cast<triface*>(tetlist[j]);
    for (int e = 0; e < 6; e++) {
      t.loc = edge2locver[e][0];
      t.ver = edge2locver[e][1];
      if ((org(t) == p && dest(t) == q) || (org(t) == q && dest(t) == p)) {
        return vt.edgefacet[(size_t)elemmarker(t.tet) * 6 + locver2edge[t.loc][t.ver]];
      }
    }
  }
  internalerror("Internal error in outvoronoi():  No tetrahedron of the star holds an edge.\n");
}

void qembramesh::outvoronoi(qembraio* out) {
  voronoitables vt;
  vt.faceedge.assign((size_t)tetpool->livecount * 4, -1);
  vt.edgefacet.assign((size_t)tetpool->livecount * 6, -1);
  outvoronoivertices(out, vt);
  outvoronoiedges(out, vt);
  outvoronoifacets(out, vt);
  outvoronoicells(out, vt);
}

}  // namespace QEMBRA_NS
