// Output of the neighbours of every tetrahedron (.neigh) and of the point
// pairs of the periodic boundary groups (.pbc).
#include <cstdio>
#include <vector>

#include "qembra/io/io_internal.h"
#include "qembra/output/output_elementlines.h"
#include "qembra/output/output_file.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::outneighbors(qembraio* out) {
  meshoutput o(behavior, out, ".neigh", "Writing neighbors.");
  exportlines::neighborrows rows(out, o.file(), tetpool->livecount);
  // Needed before the walk, since a row refers to tetrahedra that come later in it. The outer
  // space gets -1 here too, so hull faces need no test below.
  numbertetrahedra();
  // The face opposite corner i has location order[i]: n[0] is read across face 2 and n[3] across
  // face 0.
  static const int order[4] = {2, 3, 1, 0};
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    int n[4];
    triface t;
    t.tet = rec;
    for (int i = 0; i < 4; i++) {
      t.loc = order[i];
      triface across;
      tetneighbor(t, across);
      n[i] = elemmarker(across.tet);
    }
    rows.add(elemmarker(rec), n);
  }
  o.finish();
}

// The image of an end point of a subsegment on a periodic facet: mapped by
// the segment group that joins the two facets and located on the partner
// segment. Null when no segment group joins them.
qembramesh::point qembramesh::pbcsegmentimage(point p, const face& seg, int fmark1, int fmark2) {
  // The groups of segment mark are the items from segpbcgroupstart[mark] up to, but not including,
  // segpbcgroupstart[mark + 1]. With starts 0, 2, 3, mark 0 owns items 0 and 1, and mark 1 owns
  // item 2.
  int mark = shellmark(seg);
  if (segmentpbcgroups == nullptr || segpbcgroupstart == nullptr || mark < 0) return nullptr;
  for (int j = segpbcgroupstart[mark]; j < segpbcgroupstart[mark + 1]; j++) {
    const int k = segpbcgroupitems[j];
    const pbcdata* pd = static_cast<const pbcdata*>((*segmentpbcgroups)[k]);
    // The group may name the two facets in either order. The first group that joins them decides
    // the result, even when its partner segment is not found.
    bool joins = (pd->sidemark[0] == fmark1 && pd->sidemark[1] == fmark2) ||
                 (pd->sidemark[0] == fmark2 && pd->sidemark[1] == fmark1);
    if (!joins) continue;
    double q[3];
    face here = seg, partner;
    locateresult loc = getsegpbcsympoint(p, &here, q, &partner, k);
    if (partner.sh == dummysh) return nullptr;
    if (loc == ONVERTEX) return sorg(partner);
    // Off a vertex, the nearer end of the partner by squared distance is taken, so the result is a
    // mesh point and never a bare position. On a unit segment with q 0.1 from the origin end, 0.01
    // against 0.81 picks the origin; a tie picks it too.
    double da = 0, db = 0;
    for (int r = 0; r < 3; r++) {
      da += (q[r] - sorg(partner)[r]) * (q[r] - sorg(partner)[r]);
      db += (q[r] - sdest(partner)[r]) * (q[r] - sdest(partner)[r]);
    }
    return da <= db ? sorg(partner) : sdest(partner);
  }
  return nullptr;
}

void qembramesh::outpbcnodes(qembraio* out) {
  const qembraio* in = input;
  meshoutput o(behavior, out, ".pbc", "Writing pbc nodes.");
  FILE* f = o.file();
  if (out != nullptr) {
    out->numberofpbcgroups = in->numberofpbcgroups;
    out->pbcgrouplist = new qembraio::pbcgroup[in->numberofpbcgroups > 0 ? in->numberofpbcgroups : 1]();
  } else {
    std::fprintf(f, "# number of PBCs.\n");
    std::fprintf(f, "%d\n\n", in->numberofpbcgroups);
  }
  const int shift = pointshift();
  // One flag per point, indexed by its raw mark before the shift, tells whether the point already
  // has a pair in the current group. A mark beyond the initial size makes the vector grow, which
  // invalidates earlier references, so a result of flagof must be used at once.
  std::vector<char> flag((size_t)pointpool->livecount + (size_t)in->firstnumber + 2, 0);
  auto flagof = [&](point p) -> char& {
    size_t i = (size_t)pointmark(p);
    if (i >= flag.size()) flag.resize(i + 1, 0);
    return flag[i];
  };
  for (int g = 0; g < in->numberofpbcgroups; g++) {
    const qembraio::pbcgroup& src = in->pbcgrouplist[g];
    if (out != nullptr) {
      qembraio::pbcgroup& dst = out->pbcgrouplist[g];
      dst.facetmarker1 = src.facetmarker1;
      dst.facetmarker2 = src.facetmarker2;
      for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) dst.transmat[r][c] = src.transmat[r][c];
    } else {
      std::fprintf(f, "# PBC %d\n", g + in->firstnumber);
      std::fprintf(f, "%d  %d\n", src.facetmarker1, src.facetmarker2);
      std::fprintf(f, "[\n");
      for (int r = 0; r < 4; r++) {
        std::fprintf(f, "  %.12g %.12g %.12g %.12g\n", src.transmat[r][0], src.transmat[r][1],
                     src.transmat[r][2], src.transmat[r][3]);
      }
      std::fprintf(f, "]\n");
    }
    std::vector<point> pairs;
    if (subfacepool != nullptr && haspbc) {
      subfacepool->traversalinit();
      while (shellface rec = shellfacetraverse(subfacepool)) {
        face s;
        s.sh = rec;
        // Only subfaces of the first facet are walked, so the first point of each pair lies on
        // facetmarker1 and its image on the partner. The list test must precede facetmarker, which
        // reads that list.
        if (shellpbcgroup(s) != g || in->facetmarkerlist == nullptr) continue;
        if (facetmarker(s) != src.facetmarker1) continue;
        // Steps of 2 visit the three edges, each in one direction.
        for (s.shver = 0; s.shver < 6; s.shver += 2) {
          face seg;
          ssubseg(s, seg);
          for (point p : {sorg(s), sdest(s)}) {
            // Neighbouring edges and subfaces share end points, so without the flag a point would
            // be listed several times.
            if (flagof(p)) continue;
            point image = nullptr;
            // On an edge without a subsegment, only a point inside the facet has a stored partner
            // to use. Other ends stay unflagged and can still be paired from an edge that lies on
            // a subsegment.
            if (seg.sh == dummysh) {
              if (pointtype(p) == FACETPOINT) image = point2pbcpt(p);
            } else {
              image = pbcsegmentimage(p, seg, src.facetmarker1, src.facetmarker2);
            }
            if (image == nullptr) continue;
            pairs.push_back(p);
            pairs.push_back(image);
            flagof(p) = 1;
          }
        }
      }
    }
    // Points sit at even entries and their images right after them, so 6 entries make 3 pairs.
    const int npairs = (int)pairs.size() / 2;
    if (out != nullptr) {
      qembraio::pbcgroup& dst = out->pbcgrouplist[g];
      dst.numberofpointpairs = npairs;
      dst.pointpairlist = ioutil::allocarray<int>((size_t)npairs * 2);
      for (size_t i = 0; i < pairs.size(); i++) dst.pointpairlist[i] = pointmark(pairs[i]) - shift;
    } else {
      std::fprintf(f, "%d\n", npairs);
      for (size_t i = 0; i < pairs.size(); i += 2) {
        std::fprintf(f, "  %4d %4d\n", pointmark(pairs[i]) - shift, pointmark(pairs[i + 1]) - shift);
      }
      std::fprintf(f, "\n");
    }
    // Only the first point of each pair was flagged. Clearing those lets a point shared with
    // another periodic facet be paired again in the next group.
    for (size_t i = 0; i < pairs.size(); i += 2) flagof(pairs[i]) = 0;
  }
  o.finish();
}

}  // namespace QEMBRA_NS
