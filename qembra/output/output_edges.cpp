// Output of edges (.edge): the subsegments, or every edge of the
// tetrahedralization once, found by walking around it.
#include <cstdio>

#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::outsubsegments(qembraio* out) {
  const long count = subsegpool != nullptr ? subsegpool->livecount : 0;
  meshoutput o(behavior, out, ".edge", "Writing edges.");
  if (out != nullptr) {
    out->edgelist = ioutil::allocarray<int>((size_t)count * 2);
    out->numberofedges = (int)count;
  } else {
    std::fprintf(o.file(), "%ld\n", count);
  }
  const int shift = pointshift();
  const int first = firstoutnumber();
  long k = 0;
  if (subsegpool != nullptr) {
    subsegpool->traversalinit();
    while (shellface rec = shellfacetraverse(subsegpool)) {
      int a = pointmark(rec[3]) - shift, b = pointmark(rec[4]) - shift;
      if (out != nullptr) {
        out->edgelist[k * 2] = a;
        out->edgelist[k * 2 + 1] = b;
      } else {
        std::fprintf(o.file(), "%5d   %4d  %4d\n", (int)(first + k), a, b);
      }
      k++;
    }
  }
  o.finish();
}

// Walks around the edge of `edge` through the faces that hold it: first one
// way, then, after reaching the hull, the other way from the start. False
// when a tetrahedron at a lower address holds the edge (it writes the
// edge). `hull` counts the hull contacts; `end` is the face where the walk
// stopped (a hull face when hull > 0).
bool qembramesh::ownsedge(const triface& edge, int* hull, triface* end) {
  triface spin = edge;
  *hull = 0;
  long steps = 0;
  while (*hull < 2) {
    walkguard(steps, 2 * tetpool->livecount + 4, "outedges");
    if (nextface(spin)) {
      if (apex(spin) == apex(edge)) break;
      if (spin.tet < edge.tet) break;
    } else {
      (*hull)++;
      if (*hull < 2) {
        // Back to the start, facing the other way. The first step already
        // enters the neighbour, which must be looked at like any other.
        spin = edge;
        reverseedge(spin);
        if (nextface(spin) && spin.tet < edge.tet) break;
      }
    }
  }
  *end = spin;
  return !(spin.tet < edge.tet);
}

void qembramesh::foreachedge(
    const std::function<void(const triface& t, int hull, const triface& end)>& f) {
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int e = 0; e < 6; e++) {
      triface t;
      t.tet = rec;
      t.loc = edge2locver[e][0];
      t.ver = edge2locver[e][1];
      // 1.4.3 takes each edge in its odd version: reversed, and turning the
      // other way round it (the walk ends at the other hull face).
      if constexpr (version::kOddEdgeVersions) reverseedge(t);
      int hull;
      triface end;
      if (ownsedge(t, &hull, &end)) f(t, hull, end);
    }
  }
}

long qembramesh::countedges() {
  long count = 0;
  foreachedge([&](const triface&, int, const triface&) { count++; });
  return count;
}

// The edge count comes from the same walk that writes the edges, so header
// and lines agree for any mesh (several components, cavities, points
// without tetrahedra).
void qembramesh::outedges(qembraio* out) {
  const bool m = !behavior->noboundaryinfo;
  const bool facetmarks =
      (behavior->plc || behavior->reconstruct) && input->facetmarkerlist != nullptr;
  const long count = countedges();
  meshoutput o(behavior, out, ".edge", "Writing edges.");
  if (out != nullptr) {
    out->edgelist = ioutil::allocarray<int>((size_t)count * 2);
    if (m) out->edgemarkerlist = ioutil::allocarray<int>((size_t)count);
    out->numberofedges = (int)count;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, m ? 1 : 0);
  }
  const int shift = pointshift();
  const int first = firstoutnumber();
  long k = 0;
  foreachedge([&](const triface& t, int hull, const triface& end) {
    int a = pointmark(org(t)) - shift, b = pointmark(dest(t)) - shift;
    int marker = 0;
    if (hull > 0) {
      marker = 1;
      if (facetmarks && behavior->withshells) {
        face s;
        tetsubface(end, s);
        if (s.sh != dummysh) marker = facetmarker(s);
      }
    }
    if (out != nullptr) {
      out->edgelist[k * 2] = a;
      out->edgelist[k * 2 + 1] = b;
      if (m) out->edgemarkerlist[k] = marker;
    } else {
      std::fprintf(o.file(), "%5d   %4d  %4d", (int)(first + k), a, b);
      if (m) std::fprintf(o.file(), "  %d", marker);
      std::fprintf(o.file(), "\n");
    }
    k++;
  });
  o.finish();
}

}  // namespace QEMBRA_NS
