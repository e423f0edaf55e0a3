// Output of faces (.face): every face of the tetrahedralization, the hull
// faces only, or the subfaces, with markers and adjacent tetrahedra.
#include <cstdio>

#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The k-th face into the structure's lists or as a line of the file; the
// marker (with its format) and the pair of tetrahedra only when given.
void qembramesh::writeface(FILE* f, qembraio* out, long k, const int* c, const int* marker,
                           const char* markerformat, const int* pair) const {
  // k counts from 0 and indexes the lists directly; only the file's line adds the first output
  // number. A non-null marker or pair needs its list allocated by the caller beforehand.
  if (out != nullptr) {
    for (int i = 0; i < 3; i++) out->trifacelist[k * 3 + i] = c[i];
    if (marker != nullptr) out->trifacemarkerlist[k] = *marker;
    if (pair != nullptr) {
      out->adjtetlist[k * 2] = pair[0];
      out->adjtetlist[k * 2 + 1] = pair[1];
    }
    return;
  }
  std::fprintf(f, "%5d   %4d  %4d  %4d", (int)(firstoutnumber() + k), c[0], c[1], c[2]);
  if (marker != nullptr) std::fprintf(f, markerformat, *marker);
  if (pair != nullptr) std::fprintf(f, "    %5d  %5d", pair[0], pair[1]);
  std::fprintf(f, "\n");
}

// Facet marks on subfaces count from 1, so mark 1 reads entry 0. The marker list must exist, which
// callers check before they come here.
int qembramesh::facetmarker(const face& s) const {
  return input->facetmarkerlist[shellmark(s) - 1];
}

void qembramesh::outfaces(qembraio* out) {
  // Four faces per tetrahedron count each inner face twice and each hull face once, so adding the
  // hull faces and halving gives every face once. Two tetrahedra sharing a face have 6 hull faces:
  // (4 * 2 + 6) / 2 = 7. The lists and the header rely on this matching the walk below.
  const long faces = (4 * tetpool->livecount + hullfacecount) / 2;
  const bool m = !behavior->noboundaryinfo && input->facetmarkerlist != nullptr;
  const bool adj = behavior->writeneighbors >= 2;
  meshoutput o(behavior, out, ".face", "Writing faces.");
  if (out != nullptr) {
    out->trifacelist = ioutil::allocarray<int>((size_t)faces * 3);
    if (m) out->trifacemarkerlist = ioutil::allocarray<int>((size_t)faces);
    if (adj) out->adjtetlist = ioutil::allocarray<int>((size_t)faces * 2);
    out->numberoftrifaces = (int)faces;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", faces, m ? 1 : 0);
  }
  // Must run before the walk, which reads these numbers for both tetrahedra at a face, including
  // ones the walk has not reached yet.
  if (adj) numbertetrahedra();
  const int shift = pointshift();
  long k = 0;
  foreachface([&](const triface& t, bool hull) {
    int c[3] = {pointmark(org(t)) - shift, pointmark(dest(t)) - shift,
                pointmark(apex(t)) - shift};
    int marker = 0;
    if (behavior->withshells) {
      face s;
      tetsubface(t, s);
      // A face with no subface on it keeps marker 0.
      if (s.sh != dummysh && m) marker = facetmarker(s);
    } else {
      marker = hull ? 0 : 1;
    }
    // The numbers exist only where the records have an index slot.
    int pair[2] = {-1, -1};
    if (adj) {
      triface n;
      tetneighbor(t, n);
      pair[0] = elemmarker(t.tet);
      pair[1] = hull ? -1 : elemmarker(n.tet);
    }
    writeface(o.file(), out, k++, c, m ? &marker : nullptr, "  %d", adj ? pair : nullptr);
  });
  o.finish();
}

// The 0 in the header says that no marker column follows, and the rows accordingly pass neither
// marker nor pair.
void qembramesh::outhullfaces(qembraio* out) {
  meshoutput o(behavior, out, ".face", "Writing faces.");
  if (out != nullptr) {
    out->trifacelist = ioutil::allocarray<int>((size_t)hullfacecount * 3);
    out->numberoftrifaces = (int)hullfacecount;
  } else {
    std::fprintf(o.file(), "%ld  0\n", hullfacecount);
  }
  const int shift = pointshift();
  long k = 0;
  foreachface([&](const triface& t, bool hull) {
    // Inner faces are skipped before k advances, so the hull faces are numbered without gaps and
    // fit the hullfacecount entries allocated.
    if (!hull) return;
    int c[3] = {pointmark(org(t)) - shift, pointmark(dest(t)) - shift,
                pointmark(apex(t)) - shift};
    writeface(o.file(), out, k++, c, nullptr, nullptr, nullptr);
  });
  o.finish();
}

void qembramesh::outsubfaces(qembraio* out) {
  const long count = subfacepool != nullptr ? subfacepool->livecount : 0;
  const bool m = !behavior->noboundaryinfo && input->facetmarkerlist != nullptr;
  const bool adj = behavior->writeneighbors >= 2;
  meshoutput o(behavior, out, ".face", "Writing faces.");
  if (out != nullptr) {
    out->trifacelist = ioutil::allocarray<int>((size_t)count * 3);
    if (m) out->trifacemarkerlist = ioutil::allocarray<int>((size_t)count);
    if (adj) out->adjtetlist = ioutil::allocarray<int>((size_t)count * 2);
    out->numberoftrifaces = (int)count;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, m ? 1 : 0);
  }
  // A missing subface pool also gives count 0, so this return keeps the traversal below from using
  // a null pool. The header with its zero count is out by then.
  if (count == 0) {
    o.finish();
    return;
  }
  if (adj) numbertetrahedra();
  const int shift = pointshift();
  // The side looked at first carries over from one subface to the next.
  int side = 0;
  long k = 0;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    s.shver = side;
    triface t;
    subfacetet(s, t);
    // With no tetrahedron on this side, the other side is tried. If that is empty too, as for a
    // subface outside the mesh, t stays at dummytet and the corners come from the subface itself.
    if (t.tet == dummytet) {
      side ^= 1;
      s.shver = side;
      subfacetet(s, t);
    }
    point c[3];
    if (t.tet == dummytet) {
      c[0] = sorg(s);
      c[1] = sdest(s);
      c[2] = sapex(s);
    } else {
      // Corners are read in the tetrahedron's own order for this face, so their order depends on
      // which side was taken.
      t.ver = 0;
      c[0] = org(t);
      c[1] = dest(t);
      c[2] = apex(t);
    }
    int n[3] = {pointmark(c[0]) - shift, pointmark(c[1]) - shift, pointmark(c[2]) - shift};
    int marker = m ? facetmarker(s) : 0;
    int pair[2] = {-1, -1};
    // The second number comes from the opposite side, and side stays flipped for the next subface.
    // Starting at side 0 with a tetrahedron there, pair[0] is from side 0, pair[1] from side 1,
    // and the next subface starts at side 1. If side 0 is empty, the search has already moved to
    // side 1, so this flip returns to 0 and pair[1] is -1.
    if (adj) {
      pair[0] = t.tet == dummytet ? -1 : elemmarker(t.tet);
      side ^= 1;
      s.shver = side;
      triface u;
      subfacetet(s, u);
      pair[1] = u.tet == dummytet ? -1 : elemmarker(u.tet);
    }
    writeface(o.file(), out, k, n, m ? &marker : nullptr, "    %d", adj ? pair : nullptr);
    k++;
  }
  o.finish();
}

}  // namespace QEMBRA_NS
