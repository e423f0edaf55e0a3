// Removing a point inside the volume: its star refilled by the
// constrained cavity, else the point moved onto a vertex of its star
// (edge collapse), else nothing changed.
#include <cstdio>
#include <memory>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
typedef qembramesh::triface triface;
typedef qembramesh::point point;
typedef qembramesh::list list;
typedef qembramesh::queue queue;

// The work lists of a removal whose caller gave none; freed on every exit.
struct ownlists {
  list fronts{(int)sizeof(triface), nullptr, 256, 128};
  list misfronts{(int)sizeof(triface), nullptr, 256, 128};
  list vertices{(int)sizeof(point), nullptr, 256, 128};
  queue flips{(int)sizeof(qembramesh::badface)};
};
}  // namespace

bool qembramesh::suppressvolpoint(triface* suptet, list* frontlist, list* misfrontlist,
                                  list* ptlist, queue* flipque, bool optflag) {
  (void)optflag;
  std::unique_ptr<ownlists> own;
  if (frontlist == nullptr) {
    own.reset(new ownlists);
    frontlist = &own->fronts;
    misfrontlist = &own->misfronts;
    ptlist = &own->vertices;
    flipque = &own->flips;
  }
  const point p = org(*suptet);
  if (behavior->verbose > 1) std::printf("    Remove point %d in mesh.\n", pointmark(p));

  list star((int)sizeof(triface), nullptr, 256, 128);
  list newtets((int)sizeof(triface), nullptr, 256, 128);
  list floor((int)sizeof(face), nullptr, 256, 128);
  star.append(suptet);
  formstarpolyhedron(p, &star, ptlist, false);
  for (int i = 0; i < star.len(); i++) infect(*static_cast<triface*>(star[i]));

  // The new tetrahedra copy attributes and volume bound from this one: the
  // start tetrahedron, or the star's last where the version says so.
  triface model = version::kVolPointCopiesFromStart
                      ? *suptet
                      : *static_cast<triface*>(star[star.len() - 1]);
  bool removed = constrainedcavity(&model, &floor, &star, ptlist, frontlist, misfrontlist,
                                   &newtets, flipque);
  if (!removed) {
    deallocfaketets(frontlist);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", newtets.len() == 0);
    point q = nullptr;
    if (findcollapseedge(p, &q, &star, ptlist)) {
      collapseedge(p, q, &star, &newtets);
      // The star's tetrahedra live on with q in place of p.
      star.clear();
      collapsecount++;
      removed = true;
    } else {
      for (int i = 0; i < star.len(); i++) {
        triface t = *static_cast<triface*>(star[i]);
        QEMBRA_MESH_ASSERT_IN("qembra.cxx", infected(t));
        uninfect(t);
      }
    }
  }
  if (removed) {
    setpointtype(p, UNUSEDPOINT);
    unusedcount++;
    suppvolcount++;
    for (int i = 0; i < star.len(); i++) {
      tetrahedron t = static_cast<triface*>(star[i])->tet;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", !isdead(t));
      tetrahedrondealloc(t);
    }
  }
  ptlist->clear();
  frontlist->clear();
  misfrontlist->clear();
  flipque->clear();
  return removed;
}

}  // namespace QEMBRA_NS
