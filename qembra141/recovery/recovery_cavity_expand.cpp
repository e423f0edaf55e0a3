// Enlarging a cavity at its missing fronts: the tetrahedron behind each
// such front joins the cavity, its far corner joins the cavity's own
// tetrahedralization, and its other faces become fronts.
#include "qembra141/recovery/recovery_cavity.h"

#include <cstdio>

namespace qembra_141 {

using namespace cavity;

namespace {

// The subface between the front's tetrahedron and the cavity leaves the
// mesh: no tetrahedron on either side, marked missing and queued.
void queuesubface(Q& m, const Q::triface& t, Q::face s, Q::queue* missingqueue, int level) {
  if (m.behavior->verbose > level) {
    std::printf("    Queuing subface (%d, %d, %d).\n", m.pointmark(Q::sorg(s)),
                m.pointmark(Q::sdest(s)), m.pointmark(Q::sapex(s)));
  }
  clearsubface(m, t);
  Q::triface n;
  Q::sym(t, n);
  if (n.tet != m.dummytet) clearsubface(m, n);
  for (s.shver = 0; s.shver < 2; s.shver++) cleartetlink(m, s);
  s.shver = 0;
  Q::sinfect(s);
  if (missingqueue != nullptr) missingqueue->push(&s);
}

// Removes the front that is face f, searching from the end (the last
// entry takes its place).
void dropfront(Q::list* frontlist, const Q::triface& f) {
  for (int i = frontlist->len() - 1; i >= 0; i--) {
    const Q::triface t = item(frontlist, i);
    if (t.tet == f.tet && t.loc == f.loc) {
      frontlist->del(i, 0);
      return;
    }
  }
}

}  // namespace

void qembramesh::expandcavity(list* frontlist, list* misfrontlist, list* newtetlist,
                              list* crossedtets, queue* missingqueue, queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    Expand cavity (%d missing fronts).\n", misfrontlist->len());
  }
  expcavcount++;
  queue ownqueue((int)sizeof(badface));
  if (flipqueue == nullptr) flipqueue = &ownqueue;
  savedstate keep(*this, true);
  // From here the level is one less: the messages below need one -V more.
  if (newtetlist->len() == 0 || dead(item(newtetlist, 0).tet)) {
    fault("expandcavity", "The cavity's first tetrahedron is dead");
  }
  recenttet = item(newtetlist, 0);
  for (int i = 0; i < misfrontlist->len(); i++) {
    triface mf = item(misfrontlist, i);
    if (behavior->verbose > 1) {
      std::printf("    Get misfront (%d, %d, %d).\n", pointmark(org(mf)), pointmark(dest(mf)),
                  pointmark(apex(mf)));
    }
    face s;
    tspivot(mf, s);
    if (s.sh != dummysh) {
      triface across;
      sym(mf, across);
      // Nothing of this cavity lies behind the subface: the front is
      // taken in only through another missing front of its tetrahedron
      // (flipinstuckfronts() keeps no other), else it is left over.
      if (across.tet == dummytet || !infected(across)) continue;
      queuesubface(*this, mf, s, missingqueue, 1);
    }
    if (infected(mf)) continue;
    // A placeholder has nothing behind it to take in; it stays missing.
    if (placeholder(mf)) continue;

    triface start = livestart(*this, newtetlist, "expandcavity");
    const insertsiteresult r = insertsite(oppo(mf), &start, false, flipqueue);
    if (r == OUTSIDESITE) {
      inserthullsite(oppo(mf), &start, flipqueue);
      flip(flipqueue, nullptr);
    } else if (r != DUPLICATESITE) {
      flip(flipqueue, nullptr);
    }

    triface edge = mf;
    edge.ver = 0;
    for (int k = 0; k < 3; k++, nextedge(edge)) {
      triface side;
      getnextface(&edge, &side);
      side.ver &= ~1;
      triface n;
      sym(side, n);
      if (n.tet != dummytet && infected(n)) {
        dropfront(frontlist, side);
        face hs;
        tspivot(side, hs);
        if (hs.sh != dummysh) queuesubface(*this, side, hs, missingqueue, 2);
        continue;
      }
      triface front = n;
      if (n.tet == dummytet) {
        triface h = side;
        h.ver |= 1;
        front = makeplaceholder(*this, org(h), dest(h), apex(h));
        face hs;
        tspivot(side, hs);
        if (hs.sh != dummysh) {
          hs.shver ^= 1;
          tsbond(front, hs);
        }
        bond(front, side);
      }
      front.ver = 0;
      frontlist->append(&front);
    }
    infect(mf);
    crossedtets->append(&mf);
  }
  for (int i = 0; i < misfrontlist->len();) {
    if (infected(item(misfrontlist, i))) {
      misfrontlist->del(i, 1);
    } else {
      i++;
    }
  }
  if (misfrontlist->len() > 0) {
    internalerror(
        "Internal error in expandcavity():  %d missing fronts cannot be taken in.\n",
        misfrontlist->len());
  }
  retrievenewtets(newtetlist);
}

}  // namespace qembra_141
