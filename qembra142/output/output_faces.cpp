// Output of faces (.face): every face of the tetrahedralization, the hull
// faces only, or the subfaces, with markers and adjacent tetrahedra.
#include <cstdio>

#include "qembra142/io/io_internal.h"
#include "qembra142/output/output_file.h"
#include "qembra142/qembramesh.h"

namespace qembra_142 {

// Writes faces as corner numbers, into the arrays of a qembraio when out is given and as rows of a
// .face file otherwise. Each of the three writers settles its row count from stored counts first,
// allocates or prints the header from it, then walks a pool with a running index k; the walk has
// to yield exactly that many rows. Facet markers come from facetmarker(), which turns the 1-based
// shellmark into a 0-based index and does not test the list for null, so callers do.
int qembramesh::facetmarker(const face& s) const {
  return input->facetmarkerlist[shellmark(s) - 1];
}

void qembramesh::outfaces(qembraio* out) {
  // Four faces per tetrahedron count an inner face twice and a hull face once; adding the hull
  // count makes it twice for both. Two tetrahedra sharing a face: (4 * 2 + 6) / 2 = 7.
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
  // Has to come before the walk: a row also reads the number of the neighbour, which the walk may
  // not have reached yet.
  if (adj) numbertetrahedra();
  const int shift = pointshift();
  const int first = firstoutnumber();
  long k = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      // Each inner face once: by the tetrahedron at the lower address.
      if (n.tet != dummytet && !(t.tet < n.tet)) continue;
      // Fixes the edge version, so that the corner order depends on the face alone.
      t.ver = 0;
      int c[3] = {pointmark(org(t)) - shift, pointmark(dest(t)) - shift,
                  pointmark(apex(t)) - shift};
      int marker = 0;
      if (behavior->withshells) {
        face s;
        tetsubface(t, s);
        // A face without a subface keeps marker 0.
        if (s.sh != dummysh && m) marker = facetmarker(s);
      } else {
        marker = n.tet != dummytet ? 1 : 0;
      }
      // The numbers exist only where the records have an index slot.
      int pair[2] = {-1, -1};
      if (adj) {
        pair[0] = elemmarker(rec);
        // A hull face has no tetrahedron behind it and gets -1 as its second number.
        pair[1] = n.tet == dummytet ? -1 : elemmarker(n.tet);
      }
      if (out != nullptr) {
        for (int i = 0; i < 3; i++) out->trifacelist[k * 3 + i] = c[i];
        if (m) out->trifacemarkerlist[k] = marker;
        if (adj) {
          out->adjtetlist[k * 2] = pair[0];
          out->adjtetlist[k * 2 + 1] = pair[1];
        }
      } else {
        FILE* f = o.file();
        std::fprintf(f, "%5d   %4d  %4d  %4d", (int)(first + k), c[0], c[1], c[2]);
        if (m) std::fprintf(f, "  %d", marker);
        if (adj) std::fprintf(f, "    %5d  %5d", pair[0], pair[1]);
        std::fprintf(f, "\n");
      }
      // Advances for written faces only, so the numbers run without gaps from first although
      // shared faces are skipped once.
      k++;
    }
  }
  o.finish();
}

void qembramesh::outhullfaces(qembraio* out) {
  meshoutput o(behavior, out, ".face", "Writing faces.");
  if (out != nullptr) {
    out->trifacelist = ioutil::allocarray<int>((size_t)hullfacecount * 3);
    out->numberoftrifaces = (int)hullfacecount;
  } else {
    // The 0 announces that the rows carry no marker column.
    std::fprintf(o.file(), "%ld  0\n", hullfacecount);
  }
  const int shift = pointshift();
  const int first = firstoutnumber();
  long k = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      // A neighbour of dummytet means outer space. The faces passing this test have to number
      // hullfacecount, which sized the array and the header.
      if (n.tet != dummytet) continue;
      t.ver = 0;
      int c[3] = {pointmark(org(t)) - shift, pointmark(dest(t)) - shift,
                  pointmark(apex(t)) - shift};
      if (out != nullptr) {
        for (int i = 0; i < 3; i++) out->trifacelist[k * 3 + i] = c[i];
      } else {
        std::fprintf(o.file(), "%5d   %4d  %4d  %4d\n", (int)(first + k), c[0], c[1], c[2]);
      }
      k++;
    }
  }
  o.finish();
}

void qembramesh::outsubfaces(qembraio* out) {
  // Without a subface pool the count is 0, and the early return below keeps the null pool from
  // being traversed.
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
  // The header or the empty list is already out at this point; only finish() is left to do.
  if (count == 0) {
    o.finish();
    return;
  }
  if (adj) numbertetrahedra();
  const int shift = pointshift();
  const int first = firstoutnumber();
  // The side looked at first carries over from one subface to the next.
  int side = 0;
  long k = 0;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s;
    s.sh = rec;
    // The starting side affects the output: it decides the corner order and which tetrahedron
    // comes first in the pair. With neighbours on and both sides filled, one subface starts at
    // side 0, the next at side 1.
    s.shver = side;
    triface t;
    subfacetet(s, t);
    // A subface on the hull has a tetrahedron on one side only, so an empty side sends the search
    // to the other.
    if (t.tet == dummytet) {
      side ^= 1;
      s.shver = side;
      subfacetet(s, t);
    }
    point c[3];
    // Both sides are empty, so the corners come from the subface itself; otherwise they follow the
    // order of the tetrahedron's face.
    if (t.tet == dummytet) {
      c[0] = sorg(s);
      c[1] = sdest(s);
      c[2] = sapex(s);
    } else {
      t.ver = 0;
      c[0] = org(t);
      c[1] = dest(t);
      c[2] = apex(t);
    }
    int n[3] = {pointmark(c[0]) - shift, pointmark(c[1]) - shift, pointmark(c[2]) - shift};
    int marker = m ? facetmarker(s) : 0;
    int pair[2] = {-1, -1};
    if (adj) {
      pair[0] = t.tet == dummytet ? -1 : elemmarker(t.tet);
      // Turns to the side opposite the one used for the corners. The flip stays in effect for the
      // next subface.
      side ^= 1;
      s.shver = side;
      triface u;
      subfacetet(s, u);
      pair[1] = u.tet == dummytet ? -1 : elemmarker(u.tet);
    }
    if (out != nullptr) {
      for (int i = 0; i < 3; i++) out->trifacelist[k * 3 + i] = n[i];
      if (m) out->trifacemarkerlist[k] = marker;
      if (adj) {
        out->adjtetlist[k * 2] = pair[0];
        out->adjtetlist[k * 2 + 1] = pair[1];
      }
    } else {
      FILE* f = o.file();
      std::fprintf(f, "%5d   %4d  %4d  %4d", (int)(first + k), n[0], n[1], n[2]);
      if (m) std::fprintf(f, "    %d", marker);
      if (adj) std::fprintf(f, "    %5d  %5d", pair[0], pair[1]);
      std::fprintf(f, "\n");
    }
    k++;
  }
  o.finish();
}

}  // namespace qembra_142
