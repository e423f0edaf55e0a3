// Output of the point pairs of the periodic boundary groups (.pbc): every
// point of a group's first facet with its image on the second.
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra141/periodic/periodic_internal.h"
#include "qembra/io/io_internal.h"
#include "qembra/output/output_file.h"

namespace qembra_141 {

namespace {
// The squared distance is enough to compare two candidates, so no root is taken.
double dist2(const double* a, const double* b) {
  double d = 0.0;
  for (int k = 0; k < 3; k++) d += (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}
}  // namespace

// On a facet the partner is the point's own link (points inserted inside a
// facet keep it); on a segment the image is located on the partner segment.
qembramesh::point qembramesh::outpbcpartner(point p, const face& edge, int fm1, int fm2) {
  face seg;
  sspivot(edge, seg);
  // Null here is not final. A corner reached first through an edge that is no segment has no link
  // to use, but may still be paired when the caller reaches it along a segment.
  if (seg.sh == dummysh) return pointtype(p) == FACET_STEINER ? point2pbcpt(p) : nullptr;
  // Segment numbers start at 1. The records of segment n are the segpbclist entries from
  // segpbcindex[n - 1] up to, not including, segpbcindex[n]; equal bounds mean none.
  const int segno = shellmark(seg.sh);
  const pbcdata* rec = nullptr;
  // Only the records listed for this segment are read.
  for (int k = segpbcindex[segno - 1]; k < segpbcindex[segno]; k++) {
    const auto* r = static_cast<const pbcdata*>((*segpbctable)[segpbclist[k]]);
    // A record may name the two facets in either order.
    if ((r->fmark[0] == fm1 && r->fmark[1] == fm2) || (r->fmark[0] == fm2 && r->fmark[1] == fm1)) {
      rec = r;
      break;
    }
  }
  if (rec == nullptr) return nullptr;
  // transmat[side] maps this segment onto its partner, which is entry 1 - side of the record.
  const int side = segno == rec->segid[0] ? 0 : 1;
  const double(*mat)[4] = rec->transmat[side];
  face search = periodic::livesubsegment(*this, rec->ss[1 - side], rec->segid[1 - side]);
  if (search.sh == dummysh) return nullptr;
  double image[3];
  for (int r = 0; r < 3; r++) {
    // The fourth column is the translation: a matrix that only adds 1 to z takes (0, 0, 0) to (0,
    // 0, 1).
    image[r] = mat[r][0] * p[0] + mat[r][1] * p[1] + mat[r][2] * p[2] + mat[r][3];
  }
  // Both calls can move search along the partner segment, so its ends are read only afterwards.
  // The widened tolerance absorbs rounding in the computed image.
  locateresult where = locateseg(image, &search);
  where = adjustlocateseg(image, &search, where, behavior->coplanartol * 100.0);
  if (where == ONVERTEX) return sorg(search);
  point a = sorg(search), b = sdest(search);
  // When the image misses every vertex, the nearer end of the subsegment found is used; a tie goes
  // to the origin.
  return dist2(b, image) < dist2(a, image) ? b : a;
}

// For each group, writes the markers and matrix, then collects all pairs before writing any,
// because the pair count precedes them in the file and sizes the array in the structure.
void qembramesh::outpbcnodes(qembraio* out) {
  const int groups = input->numberofpbcgroups;
  meshoutput o(behavior->outfilename, behavior->quiet != 0, behavior->commandline, out, ".pbc",
               "Writing pbc nodes.");
  FILE* f = o.file();
  if (out != nullptr) {
    out->numberofpbcgroups = groups;
    out->pbcgrouplist = ioutil::allocarray<qembraio::pbcgroup>((size_t)groups);
  } else {
    std::fprintf(f, "# number of PBCs.\n");
    std::fprintf(f, "%d\n\n", groups);
  }
  list* pairs = new (std::nothrow) list(2 * sizeof(point), nullptr, 256, 128);
  if (pairs == nullptr) {
    std::printf("Error:  Out of memory.\n");
    throw 1;
  }
  // Frees the list also when a later step throws.
  std::unique_ptr<list> ownpairs(pairs);
  // Flags by point index; indices run up to the live count.
  std::vector<int> listed((size_t)pointpool->livecount + 1, 0);
  const int shift = outindexshift();
  for (int i = 0; i < groups; i++) {
    const qembraio::pbcgroup& g = input->pbcgrouplist[i];
    if (out != nullptr) {
      qembraio::pbcgroup& og = out->pbcgrouplist[i];
      og.facetmarker1 = g.facetmarker1;
      og.facetmarker2 = g.facetmarker2;
      for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) og.transformmatrix[r][c] = g.transformmatrix[r][c];
    } else {
      std::fprintf(f, "# PBC %d\n", i + input->firstnumber);
      std::fprintf(f, "%d  %d\n", g.facetmarker1, g.facetmarker2);
      std::fprintf(f, "[\n");
      for (int r = 0; r < 4; r++) {
        const double* row = g.transformmatrix[r];
        // The file keeps twelve significant digits of the matrix, while the structure receives the
        // exact values.
        std::fprintf(f, "  %.12g %.12g %.12g %.12g\n", row[0], row[1], row[2], row[3]);
      }
      std::fprintf(f, "]\n");
    }
    subfacepool->traversalinit();
    while (shellface rec = shellfacetraverse(subfacepool)) {
      if (shellpbcgroup(rec) != i) continue;
      // Both facets of a group can carry its number; keeping only the first facet stops each pair
      // from being listed again in reverse.
      if (input->facetmarkerlist == nullptr || outfacetmarker(rec) != g.facetmarker1) continue;
      face s{rec, 0};
      for (int e = 0; e < 3; e++, senext(s)) {
        for (point p : {sorg(s), sdest(s)}) {
          // Neighbouring subfaces and edges share points, so the flag keeps a point to one pair
          // per group.
          if (listed[pointmark(p)]) continue;
          point partner = outpbcpartner(p, s, g.facetmarker1, g.facetmarker2);
          // The point stays unflagged, so another edge can still supply its partner.
          if (partner == nullptr) continue;
          point pair[2] = {p, partner};
          pairs->append(pair);
          listed[pointmark(p)] = 1;
        }
      }
    }
    const int n = pairs->len();
    if (out != nullptr) {
      qembraio::pbcgroup& og = out->pbcgrouplist[i];
      og.numberofpointpairs = n;
      og.pointpairlist = ioutil::allocarray<int>((size_t)n * 2);
    } else {
      std::fprintf(f, "%d\n", n);
    }
    for (int k = 0; k < n; k++) {
      const point* pair = static_cast<const point*>((*pairs)[k]);
      // With a shift of 1, marks 1 and 5 are written as 0 and 4.
      const int a = pointmark(pair[0]) - shift, b = pointmark(pair[1]) - shift;
      if (out != nullptr) {
        out->pbcgrouplist[i].pointpairlist[k * 2] = a;
        out->pbcgrouplist[i].pointpairlist[k * 2 + 1] = b;
      } else {
        std::fprintf(f, "  %4d %4d\n", a, b);
      }
      // Resetting just the flags that were set readies the table for the next group, where the
      // same point may be paired again.
      listed[pointmark(pair[0])] = 0;
    }
    if (out == nullptr) std::fprintf(f, "\n");
    pairs->clear();
  }
  o.finish();
}

}  // namespace qembra_141
