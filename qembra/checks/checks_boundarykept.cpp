// The last look at the recovered boundary before the output: every
// subface a face of a live tetrahedron, every subsegment an edge of one.
// The output writes the boundary from its own records; one that lost its
// tetrahedra would be written as covering a facet the mesh does not fill,
// so the run stops with an internal error instead of reporting success.
#include "qembra/mesh/mesh_internal.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
typedef qembramesh Q;

// Whether the tetrahedron on side `side` of s is live and names s back.
bool sidekept(const Q& m, Q::face s, int side) {
  s.shver = side;
  Q::triface t;
  Q::subfacetet(s, t);
  if (t.tet == m.dummytet || Q::isdead(t.tet)) return false;
  Q::face back;
  Q::tetsubface(t, back);
  return back.sh == s.sh;
}

// Whether the subsegment g lies at an edge of the subface that bounds it.
bool edgeofsubface(const Q::face& g, Q::face f) {
  for (f.shver = 0; f.shver < 6; f.shver += 2) {
    const Q::point o = Q::sorg(f), d = Q::sdest(f);
    if ((o == g.sh[3] && d == g.sh[4]) || (o == g.sh[4] && d == g.sh[3])) return true;
  }
  return false;
}
}  // namespace

void qembramesh::refuselostboundary() {
  // A flat input keeps its subfaces apart from any tetrahedron, and a run
  // that kept no tetrahedron writes no boundary.
  if (input->mesh_dim <= 2 || tetpool->livecount == 0) return;
  if (subfacepool == nullptr || subsegpool == nullptr) return;
  subfacepool->traversalinit();
  while (shellface rec = shellfacetraverse(subfacepool)) {
    const face s = {rec, 0};
    if (sidekept(*this, s, 0) || sidekept(*this, s, 1)) continue;
    internalerror(
        "Internal error in refuselostboundary():  Subface (%d, %d, %d) of facet %d is a face of "
        "no tetrahedron.\n",
        pointmark(sorg(s)), pointmark(sdest(s)), pointmark(sapex(s)), shellmark(s));
  }
  subsegpool->traversalinit();
  while (shellface rec = shellfacetraverse(subsegpool)) {
    const face g = {rec, 0};
    const face f = shellword(rec, 0);
    triface t;
    if (f.sh != dummysh ? edgeofsubface(g, f) : tetatlooseseg(g, &t)) continue;
    internalerror(
        "Internal error in refuselostboundary():  Subsegment (%d, %d) is an edge of no "
        "tetrahedron.\n",
        pointmark(g.sh[3]), pointmark(g.sh[4]));
  }
}

}  // namespace QEMBRA_NS
