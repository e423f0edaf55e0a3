// Output of the faces (.face: every face once, the hull faces, or the
// subfaces) and of the subsegments (.edge).
#include <cstdio>
#include <utility>

#include "qembra141/qembramesh.h"
#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"

namespace qembra_141 {

namespace {
// Face loc of a handle's tetrahedron as written: origin, destination, apex.
void facecorners(const qembramesh& m, const qembramesh::triface& t, int shift, int c[3]) {
  // Only the face of the handle is kept. Resetting the version to 0 makes the corner order
  // independent of the edge the caller's handle stood on.
  qembramesh::triface v{t.tet, t.loc, 0};
  c[0] = m.pointmark(qembramesh::org(v)) - shift;
  c[1] = m.pointmark(qembramesh::dest(v)) - shift;
  c[2] = m.pointmark(qembramesh::apex(v)) - shift;
}
}  // namespace

// Every interior face is written once, from the tetrahedron whose record
// lies at the lower address.
void qembramesh::outfaces(qembraio* out) {
  // Four faces per tetrahedron count interior faces twice and hull faces once; adding the hull
  // count makes every face count twice. Five tetrahedra with 12 hull faces give (20 + 12) / 2 = 16
  // faces, 4 of them interior. The arrays get exactly this size, so hullfacecount must be right.
  const long count = (4 * tetpool->livecount + hullfacecount) / 2;
  const bool markers = !behavior->noboundaryinfo && input->facetmarkerlist != nullptr;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".face",
               "Writing faces.");
  if (out != nullptr) {
    out->facelist = ioutil::allocarray<int>((size_t)count * 3);
    if (markers) out->facemarkerlist = ioutil::allocarray<int>((size_t)count);
    out->numberoffaces = (int)count;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, markers ? 1 : 0);
  }
  const int shift = outindexshift();
  const int first = outfirstindex();
  int n = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface t{rec, loc, 0}, nb;
      sym(t, nb);
      // The test for the dummy comes first because its address says nothing about order: a hull
      // face has to be written from its one tetrahedron. An interior face skipped here is written
      // when the walk visits the neighbour.
      if (nb.tet != dummytet && nb.tet < rec) continue;
      int c[3];
      facecorners(*this, t, shift, c);
      int marker = 0;
      if (behavior->withshells) {
        face s;
        tspivot(t, s);
        // A face without a subface keeps marker 0.
        if (s.sh != dummysh && markers) marker = outfacetmarker(s.sh);
      } else {
        marker = nb.tet != dummytet ? 1 : 0;
      }
      if (out != nullptr) {
        for (int i = 0; i < 3; i++) out->facelist[(size_t)n * 3 + i] = c[i];
        if (markers) out->facemarkerlist[n] = marker;
      } else {
        std::fprintf(o.file(), "%5d   %4d  %4d  %4d", first + n, c[0], c[1], c[2]);
        if (markers) std::fprintf(o.file(), "  %d", marker);
        std::fprintf(o.file(), "\n");
      }
      n++;
    }
  }
  o.finish();
}

// Writes the faces that have no tetrahedron across them, without markers, so the text header
// carries a fixed 0.
void qembramesh::outhullfaces(qembraio* out) {
  const long count = hullfacecount;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".face",
               "Writing faces.");
  if (out != nullptr) {
    out->facelist = ioutil::allocarray<int>((size_t)count * 3);
    out->numberoffaces = (int)count;
  } else {
    std::fprintf(o.file(), "%ld  0\n", count);
  }
  const int shift = outindexshift();
  const int first = outfirstindex();
  int n = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface t{rec, loc, 0}, nb;
      sym(t, nb);
      // A hull face belongs to one tetrahedron and is therefore met once, without the address test
      // of outfaces(). The rows written must come to hullfacecount, which sized the array.
      if (nb.tet != dummytet) continue;
      int c[3];
      facecorners(*this, t, shift, c);
      if (out != nullptr) {
        for (int i = 0; i < 3; i++) out->facelist[(size_t)n * 3 + i] = c[i];
      } else {
        std::fprintf(o.file(), "%5d   %4d  %4d  %4d\n", first + n, c[0], c[1], c[2]);
      }
      n++;
    }
  }
  o.finish();
}

// The corners of a subface follow the tetrahedron on its side v, the side
// carrying over from one subface to the next; with -nn that tetrahedron is
// the first neighbour. A subface bonded to a deleted tetrahedron is a
// broken mesh, refused before its corners are read.
void qembramesh::outsubfaces(qembraio* out) {
  const long count = subfacepool->livecount;
  const bool markers = !behavior->noboundaryinfo && input->facetmarkerlist != nullptr;
  const bool adjacent = behavior->writeneighbors >= 2;
  // elemnumber() below needs numbers already stored in the records. With element output on they
  // come from outelements(), which then has to run before this.
  if (adjacent && behavior->noelefile) numbertetrahedra();
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".face",
               "Writing faces.");
  if (out != nullptr) {
    out->facelist = ioutil::allocarray<int>((size_t)count * 3);
    if (markers) out->facemarkerlist = ioutil::allocarray<int>((size_t)count);
    if (adjacent) out->faceadjtetlist = ioutil::allocarray<int>((size_t)count * 2);
    out->numberoffaces = (int)count;
  } else {
    std::fprintf(o.file(), "%ld  %d\n", count, markers ? 1 : 0);
  }
  const int shift = outindexshift();
  const int first = outfirstindex();
  // v is declared outside the loop because the side chosen for one subface is the first one tried
  // for the next.
  int v = 0, n = 0;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    face s{rec, v};
    triface t;
    stpivot(s, t);
    // Nothing lies on side v, so the other side is tried. If that is empty too, t stays the dummy
    // and v stays flipped.
    if (t.tet == dummytet) {
      v ^= 1;
      s.shver = v;
      stpivot(s, t);
    }
    // A null first corner marks a freed record. The dummy has null corners too, so it must be
    // ruled out first or a subface with no tetrahedron would end the run.
    if (t.tet != dummytet && t.tet[4] == nullptr) {
      internalerror("Internal error in outsubfaces():  Subface (%d, %d, %d) lies on a deleted tetrahedron.\n",
                    pointmark(rec[3]), pointmark(rec[4]), pointmark(rec[5]));
    }
    int c[3];
    if (t.tet != dummytet) {
      facecorners(*this, t, shift, c);
    } else {
      // With no tetrahedron on either side the subface's own corners are used. Side 1 sees them in
      // the opposite turn, so corners 4, 7, 9 are written as 7, 4, 9.
      for (int i = 0; i < 3; i++) c[i] = pointmark(rec[3 + i]) - shift;
      if (v == 1) std::swap(c[0], c[1]);
    }
    const int marker = markers ? outfacetmarker(rec) : 0;
    int adj[2] = {-1, -1};
    if (adjacent) {
      adj[0] = t.tet == dummytet ? -1 : elemnumber(t.tet);
      // Looks across to the second side and leaves v there, so the next subface starts from it.
      // For a hull subface with side 0 empty, v went to 1 above, the first entry is the real
      // tetrahedron, and this step returns to side 0 and stores -1.
      v ^= 1;
      s.shver = v;
      stpivot(s, t);
      adj[1] = t.tet == dummytet ? -1 : elemnumber(t.tet);
    }
    if (out != nullptr) {
      for (int i = 0; i < 3; i++) out->facelist[(size_t)n * 3 + i] = c[i];
      if (markers) out->facemarkerlist[n] = marker;
      if (adjacent) {
        out->faceadjtetlist[(size_t)n * 2] = adj[0];
        out->faceadjtetlist[(size_t)n * 2 + 1] = adj[1];
      }
    } else {
      std::fprintf(o.file(), "%5d   %4d  %4d  %4d", first + n, c[0], c[1], c[2]);
      if (markers) std::fprintf(o.file(), "    %d", marker);
      if (adjacent) std::fprintf(o.file(), "    %5d  %5d", adj[0], adj[1]);
      std::fprintf(o.file(), "\n");
    }
    n++;
  }
  o.finish();
}

// Writes one row per live subsegment, with its two end points and no marker. The walk skips freed
// records, so the rows match the live count that sized the array.
void qembramesh::outsubsegments(qembraio* out) {
  const long count = subsegpool->livecount;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".edge",
               "Writing edges.");
  if (out != nullptr) {
    out->edgelist = ioutil::allocarray<int>((size_t)count * 2);
    out->numberofedges = (int)count;
  } else {
    std::fprintf(o.file(), "%ld\n", count);
  }
  const int shift = outindexshift();
  const int first = outfirstindex();
  int n = 0;
  subsegpool->traversalinit();
  while (shellface rec = shellfacetraverse(subsegpool)) {
    // Subsegments share the record layout of subfaces, with corners from slot 3 on; the two end
    // points are the first two of these.
    const int a = pointmark(rec[3]) - shift, b = pointmark(rec[4]) - shift;
    if (out != nullptr) {
      out->edgelist[(size_t)n * 2] = a;
      out->edgelist[(size_t)n * 2 + 1] = b;
    } else {
      std::fprintf(o.file(), "%5d   %4d  %4d\n", first + n, a, b);
    }
    n++;
  }
  o.finish();
}

}  // namespace qembra_141
