// Subface centres refused on their cavity in the facet alone, for a
// subsegment there whose split was refused in this very mesh. In a needle
// thin wedge the tetrahedra are so flat that the cavity of every subface
// centre is the whole mesh, and tens of thousands of centres are refused
// in turn for the same few subsegments at the protected corner, whose own
// splits the sizes refuse each time: each refusal formed and walked a
// cavity of every tetrahedron for nothing.
//
// The early answer is the full test's: an edge of the facet cavity's
// boundary is an edge of a boundary face of the volume cavity on each side
// (the volume cavity starts at the tetrahedra on the facet cavity and
// stops at its faces), so the full walk meets the subsegment there, finds
// it encroached and refuses the centre. It leaves unsplit the other
// subsegments the full walk would have queued as well; with the refused
// one in the way their splits would not let the centre in. Until a point
// is added or the sizes change, the refused subsegment's split is refused
// again: its split point and its ends' sizes are those of this mesh.
#include <algorithm>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

const int unsplitlistcapacity = 256;
const int unsplitlistgrowth = 128;

}  // namespace

// A subsegment refused again in the same mesh is remembered once: runs of
// refused centres in one mesh would pile up copies to test.
void qembramesh::rememberunsplit(unsplitrecord& r, const std::vector<refusedseg>& segs) {
  if (r.points != pointpool->livecount || r.sizes != sizegeneration) {
    r.segs.clear();
    r.points = pointpool->livecount;
    r.sizes = sizegeneration;
  }
  for (const refusedseg& g : segs) {
    const bool known = std::any_of(r.segs.begin(), r.segs.end(), [&](const refusedseg& u) {
      return u.sh == g.sh && u.e1 == g.e1 && u.e2 == g.e2;
    });
    if (!known) r.segs.push_back(g);
  }
}

// As for the size test on the facet cavity: -Y, area bounds on
// subsegments and -VVV leave the decision to the full test, and so does a
// subsegment waiting already (the full walk passes it by).
bool qembramesh::unsplitmaydecide() const {
  return !haspbc && behavior->nosplitboundary <= 0 && behavior->verbose <= 2 &&
         !(behavior->quality && hasconstraints) && encsegpool->livecount == 0;
}

// The remembered subsegments, live between the same ends, that the
// candidate p encroaches; none while the mesh or the sizes differ from
// theirs (p itself, made already, is one more point in the pool).
std::vector<qembramesh::shellface> qembramesh::unsplitencroached(const unsplitrecord& r, point p) {
  std::vector<shellface> found;
  if (r.segs.empty() || r.points != pointpool->livecount - 1 || r.sizes != sizegeneration) {
    return found;
  }
  for (const refusedseg& g : r.segs) {
    if (!segslive({g})) continue;
    face f{g.sh, 0};
    if (checkseg4encroach(&f, p, nullptr, false)) found.push_back(g.sh);
  }
  return found;
}

// True (p refused) when the boundary of p's cavity in the facet of s
// carries a remembered subsegment that p encroaches. The facet cavity
// stays formed in part 0 of *n = 2 for the caller to release; on false
// nothing is formed (*n = 0).
bool qembramesh::refusedforunsplit(point p, face* s, int* n, int nmax, list** sublists,
                                   list** subceillists, list** tetlists, list** ceillists) {
  *n = 0;
  if (nmax < 2 || !unsplitmaydecide()) return false;
  const std::vector<shellface> near = unsplitencroached(unsplitfacet, p);
  if (near.empty()) return false;
  *n = 2;
  sublists[0] = new list((int)sizeof(face), nullptr, unsplitlistcapacity, unsplitlistgrowth);
  subceillists[0] = new list((int)sizeof(face), nullptr, unsplitlistcapacity, unsplitlistgrowth);
  // The facet cavity may cover the whole facet.
  sublists[0]->doubles = true;
  subceillists[0]->doubles = true;
  infect(*s);
  sublists[0]->append(s);
  if (growbowatsub(p, nullptr, sublists[0], subceillists[0], &near)) return true;
  releasebowatcavity(nullptr, *n, sublists, subceillists, tetlists, ceillists);
  *n = 0;
  return false;
}

}  // namespace QEMBRA_NS
