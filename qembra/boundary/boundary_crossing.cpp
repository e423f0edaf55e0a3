// Refusing input whose facets cross or overlap: the refusal's lines, the
// facets a deleted duplicate left open, and the search of the input surface
// for a crossing pair when the recovery of the boundary breaks down.
#include <cstdio>
#include <memory>
#include <vector>

#include "qembra/intersection/intersection_boxsplit.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The two subfaces by their corners when the user gave every one of them;
// a corner the run added (a segment was split to recover it) means nothing
// to the user, so then the input facets are named instead.
qembramesh::crossingnames qembramesh::namecrossing(const point* own, int ownfacet,
                                                   const point* other, int otherfacet) {
  crossingnames n;
  n.given = true;
  for (int k = 0; k < 6; k++) {
    const point p = k < 3 ? own[k] : other[k - 3];
    n.corners[k] = pointmark(p);
    n.given = n.given && pointposition(p) < input->numberofpoints;
  }
  n.facets[0] = ownfacet;
  n.facets[1] = otherfacet;
  return n;
}

qembramesh::crossingnames qembramesh::namecrossing(const face& own, const face& other) {
  const point a[3] = {sorg(own), sdest(own), sapex(own)};
  const point b[3] = {sorg(other), sdest(other), sapex(other)};
  return namecrossing(a, shellmark(own), b, shellmark(other));
}

void qembramesh::refusecrossing(const crossingnames& n) {
  std::printf("Error:  Invalid PLC.\n");
  if (n.given) {
    const int* c = n.corners;
    std::printf("  Two subfaces (%d, %d, %d) and (%d, %d, %d)\n", c[0], c[1], c[2], c[3], c[4],
                c[5]);
  } else {
    std::printf("  Two subfaces of facet #%d and facet #%d\n", n.facets[0], n.facets[1]);
  }
  std::printf("  are found intersecting each other.\n");
  std::printf("  Hint:  Use -d switch to find all intersecting facets.\n");
  throw 1;
}

void qembramesh::refusecrossing(const face& own, const face& other) {
  refusecrossing(namecrossing(own, other));
}

// A duplicate is deleted soundly when its facet is whole without it (the
// same triangle given twice). When the facets only overlap, the piece
// deleted leaves its neighbours in the facet with an edge that has neither
// a subsegment nor a subface across: the facets are refused, named by the
// duplicate that opened the facet.
void qembramesh::refuseopenfacets() {
  if (duplicatedsubfaces.empty()) return;
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    face s = {sh, 0};
    for (int k = 0; k < 3; k++, snextedge(s)) {
      face g, n;
      ssubseg(s, g);
      sneighbor(s, n);
      if (g.sh != dummysh || n.sh != dummysh) continue;
      for (const crossingnames& d : duplicatedsubfaces) {
        if (d.facets[1] == shellmark(s)) refusecrossing(d);
      }
      refusecrossing(duplicatedsubfaces.front());
    }
  }
}

void qembramesh::keepinputsurface() {
  inputsurface.clear();
  inputsurface.reserve((size_t)subfacepool->livecount);
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    inputsurface.push_back({{sh[3], sh[4], sh[5]}, shellmark(face{sh, 0})});
  }
}

// The first pair of the kept input triangles that cross, if any; the self-
// intersection check finds the triangles involved, a direct test the pair.
bool qembramesh::findcrossinginput(crossingnames* found) {
  const int n = (int)inputsurface.size();
  std::vector<const double*> corners((size_t)n * 3);
  std::vector<int> marks((size_t)n), numbers((size_t)n * 3);
  for (int i = 0; i < n; i++) {
    marks[(size_t)i] = inputsurface[(size_t)i].facet;
    for (int k = 0; k < 3; k++) {
      corners[3 * (size_t)i + k] = inputsurface[(size_t)i].corners[k];
      numbers[3 * (size_t)i + k] = pointmark(inputsurface[(size_t)i].corners[k]);
    }
  }
  std::unique_ptr<bool[]> hit(new bool[n > 0 ? n : 1]());
  const boxsplit::triangles t{n, corners.data(), marks.data(), numbers.data()};
  const boxsplit::settings how{true, 0, perturbationunit()};
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  if (boxsplit::findall(t, 0, lo, hi, how, hit.get()) == 0) return false;
  // The check also counts a triangle given twice, which is no crossing.
  std::vector<const inputtriangle*> hits;
  for (int i = 0; i < n; i++) {
    if (hit[i]) hits.push_back(&inputsurface[(size_t)i]);
  }
  for (size_t i = 0; i < hits.size(); i++) {
    const point* a = hits[i]->corners;
    for (size_t j = i + 1; j < hits.size(); j++) {
      const point* b = hits[j]->corners;
      if (tri_tri_inter(a[0], a[1], a[2], b[0], b[1], b[2]) != INTER_CROSSING) continue;
      *found = namecrossing(a, hits[i]->facet, b, hits[j]->facet);
      return true;
    }
  }
  return false;
}

void qembramesh::explainheldinternal() {
  const std::string held = heldinternal;
  heldinternal.clear();
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  std::fputs(held.c_str(), stdout);
  internalerror();
}

}  // namespace QEMBRA_NS
