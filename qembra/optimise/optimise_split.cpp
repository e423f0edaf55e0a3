// Splitting a sliver that neither flips nor smoothing removed: a new point
// on the segment along its edge opposite the bad one, or at its centroid
// inserted through its cavity once smoothing has found it a place where no
// new tetrahedron is flatter than the sliver.
#include "qembra/cavity/cavity_lists.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::list list;
typedef qembramesh::point point;

// Queues the tetrahedra of the list that are still too flat.
void queueflat(qembramesh& m, list* tets) {
  for (int i = 0; i < tets->len(); i++) {
    triface t{cavitylists::tetitem(tets, i).tet, 0, 0};
    m.checktet4opt(&t, true);
  }
}

// The segment split is refused only where its point, off the segment's
// line by rounding, would turn a tetrahedron at the edge over; once made,
// smoothing only improves the new star.
bool splitonsegment(qembramesh& m, triface t, face seg, list* star) {
  seg.shver = 0;
  const point e1 = qembramesh::sorg(seg), e2 = qembramesh::sdest(seg);
  point p;
  m.makepoint(&p);
  m.getsplitpoint(e1, e2, nullptr, p);
  if (!m.edgesplitkeepsorientation(p, t)) {
    m.pointdealloc(p);
    return false;
  }
  m.setpointtype(p, qembramesh::SEGSTEINERPOINT);
  m.setpoint2sh(p, qembramesh::encode(seg.sh, seg.shver));
  m.splittetedge(p, &t, nullptr);
  // The split leaves the handle at an edge from an old end to p.
  star->append(&t);
  m.formstarpolyhedron(p, star, nullptr, true);
  m.setnewpointsize(p, e1, nullptr);
  if (m.steinerbudget > 0) m.steinerbudget--;
  m.smoothpoint(p, e1, e2, star, false, nullptr);
  queueflat(m, star);
  star->clear();
  return true;
}

// Releases a cavity that will not be used: its marks cleared, the point
// freed, both lists emptied, so the mesh is as it was.
void rejectcavity(qembramesh& m, point p, list* tets, list* ceil) {
  m.pointdealloc(p);
  for (int i = 0; i < tets->len(); i++) qembramesh::uninfect(cavitylists::tetitem(tets, i));
  tets->clear();
  ceil->clear();
}

// A sliver's centroid inside a fan of needles lies in the circumspheres of
// most of the fan: its cavity took thousands of tetrahedra, every step of
// the smoothing measured the whole ceiling, and the far faces, flat with
// the point, refused the split in the end nearly every time. A centroid
// in a well-shaped neighbourhood has a ceiling of tens of faces.
const int maxsplitceiling = 512;

bool splitinvolume(qembramesh& m, qembramesh::badface* remedge, list* tets, list* ceil) {
  const qembramesh::tetrahedron sliver = remedge->tt.tet;
  point p;
  m.makepoint(&p);
  for (int k = 0; k < 3; k++) {
    double sum = 0.0;
    for (int i = 0; i < 4; i++) sum += qembramesh::tetcorner(sliver, i)[k];
    p[k] = sum / 4.0;
  }
  m.setpointtype(p, qembramesh::VOLUMEPOINT);
  // The sliver goes with the insertion; its size comes from a corner
  // read now.
  const point sizefrom = qembramesh::tetcorner(sliver, 0);
  triface start = remedge->tt;
  qembramesh::infect(start);
  tets->append(&start);
  m.formbowatcavityquad(p, tets, ceil);
  double key = remedge->key;
  // A cavity around the whole ring of a segment inside the volume would
  // remove the segment's edge: no subface around it stops the cavity.
  if (ceil->len() > maxsplitceiling ||
      !m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, &tets, &ceil, -1.0) ||
      m.swallowedloose(tets).sh != m.dummysh ||
      !m.smoothpoint(p, nullptr, nullptr, ceil, false, &key)) {
    rejectcavity(m, p, tets, ceil);
    return false;
  }
  m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, &tets, &ceil, nullptr, nullptr, false, false,
                    false);
  m.setnewpointsize(p, sizefrom, nullptr);
  if (m.steinerbudget > 0) m.steinerbudget--;
  queueflat(m, ceil);
  tets->clear();
  ceil->clear();
  return true;
}

}  // namespace

bool qembramesh::splitsliver(badface* remedge, list* tetlist, list* ceillist) {
  // The edge opposite the bad one: from a-b (apex c) to c-d.
  triface t = remedge->tt;
  t.ver &= ~1;
  nextedge(t);
  nextfaceinside(t);
  nextedge(t);
  face seg;
  seg.sh = dummysh;
  if (subfacesattached()) tsspivot(&t, &seg);
  if (behavior->nosplitboundary == 0 && seg.sh != dummysh) {
    return splitonsegment(*this, t, seg, tetlist);
  }
  return splitinvolume(*this, remedge, tetlist, ceillist);
}

}  // namespace QEMBRA_NS
