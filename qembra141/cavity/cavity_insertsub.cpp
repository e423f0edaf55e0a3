// Inserting a point on a facet or a segment: the subfaces of each subface
// cavity are replaced by a fan of new subfaces around the point, bonded to
// the facet outside and to the new tetrahedra on both sides; a split
// subsegment becomes two, each ringed by the new subfaces at it in the
// order of the facets around the segment.
#include <map>
#include <vector>

#include "qembra141/cavity/cavity_insert.h"

namespace qembra_141 {
namespace bowat {
namespace {

// The new subface takes s's place across edge ab: beside s's neighbour in
// the facet, or in the ring of subfaces around the subsegment there.
void takeplace(Q& m, const Q::face& s, const Q::face& ns) {
  Q::face seg;
  Q::sspivot(s, seg);
  Q::face next;
  Q::spivot(s, next);
  if (seg.sh == m.dummysh) {
    if (next.sh == m.dummysh) return;
    m.findedge(&next, Q::sorg(s), Q::sdest(s));
    Q::setspivot(ns, next);
    Q::setspivot(next, ns);
    return;
  }
  if (next.sh == s.sh) {
    Q::setspivot(ns, ns);
  } else {
    Q::face before = next, after;
    for (long steps = 0;; steps++) {
      Q::spivot(before, after);
      if (after.sh == s.sh) break;
      if (after.sh == m.dummysh || steps > m.subfacepool->livecount)
        internalerror(
            "Internal error in takeplace():  A walk in the mesh does not come back to its "
            "start.\n");
      before = after;
    }
    Q::setspivot(before, ns);
    Q::setspivot(ns, next);
  }
  Q::ssbond(ns, seg);
}

// A subface (a, b, p) for the boundary edge a->b of the old subface s, with
// s's fields, bonded outside and to the new tetrahedra at (a, b, p). Its
// version is 0 when the old tetrahedra were found on the side of s's
// version, 1 on the other side.
Q::face newsubface(Q& m, const Q::face& s, Q::point bp, sidemap& sides) {
  const Q::point a = Q::sorg(s), b = Q::sdest(s);
  Q::face ns;
  m.makeshellface(m.subfacepool, &ns);
  ns.sh[3 + Q::vo[0]] = a;
  ns.sh[3 + Q::vd[0]] = b;
  ns.sh[3 + Q::va[0]] = bp;
  m.setshellmark(ns.sh, m.shellmark(s.sh));
  m.setshelltype(ns.sh, m.shelltype(s.sh));
  if (m.behavior->quality && m.hasconstraints) m.setareabound(ns.sh, m.areabound(s.sh));
  if (m.haspbc) m.setshellpbcgroup(ns.sh, m.shellpbcgroup(s.sh));
  takeplace(m, s, ns);

  Q::face side = s;
  Q::triface old;
  Q::stpivot(side, old);
  if (old.tet == m.dummytet) {
    Q::sesym(side);
    Q::stpivot(side, old);
    ns.shver = 1;
  }
  if (old.tet == m.dummytet || !Q::infected(old))
    internalerror("Internal error in newsubface():  The mesh is not as this step expects it.\n");
  const std::vector<Q::triface>& at = sides[keyof(a, b)];
  if (at.empty())
    internalerror("Internal error in newsubface():  The mesh is not as this step expects it.\n");
  for (const Q::triface& f : at) bondtetsub(m, f, ns);
  return ns;
}

}  // namespace

void newsubfaces(Q& m, Q::point bp, Q::face* splitseg, int part, Q::list* sublist,
                 Q::list* subceillist, sidemap& sides, segmentends& ends) {
  if (subceillist->len() == 0) return;
  // On the hull the new subfaces outnumber the old ones by as many hull
  // faces as the insertion adds.
  Q::face first = subitem(subceillist, 0);
  Q::triface t0, t1;
  Q::stpivot(first, t0);
  Q::sesym(first);
  Q::stpivot(first, t1);
  if (t0.tet == m.dummytet || t1.tet == m.dummytet) {
    m.hullfacecount += subceillist->len() - sublist->len();
  }
  for (int j = 0; j < subceillist->len(); j++) {
    Q::face& item = subitem(subceillist, j);
    item = newsubface(m, item, bp, sides);
  }

  // The edges at the point: those at an end of the split segment wait for
  // its rings, every other one meets the next new subface of the fan.
  Q::point g0 = nullptr, g1 = nullptr;
  if (splitseg != nullptr) {
    g0 = Q::sorg(*splitseg);
    g1 = Q::sdest(*splitseg);
  }
  std::map<Q::point, std::vector<Q::face>> spokes;
  for (int j = 0; j < subceillist->len(); j++) {
    const Q::face ns = subitem(subceillist, j);
    Q::face e[2] = {ns, ns};
    Q::senext(e[0]);
    Q::senext(e[1]);
    Q::senext(e[1]);
    Q::sesym(e[1]);
    for (Q::face& spoke : e) {
      const Q::point x = Q::sorg(spoke);
      if (x == g0) {
        ends.atorg[part] = spoke;
        continue;
      }
      if (x == g1) {
        Q::sesym(spoke);
        ends.atdest[part] = spoke;
        continue;
      }
      Q::face seg;
      Q::sspivot(spoke, seg);
      if (seg.sh != m.dummysh)
        internalerror(
            "Internal error in newsubfaces():  The mesh is not as this step expects it.\n");
      std::vector<Q::face>& same = spokes[x];
      same.push_back(spoke);
      if (same.size() > 2)
        internalerror(
            "Internal error in newsubfaces():  The mesh is not as this step expects it.\n");
    }
  }
  for (const auto& at : spokes) {
    if (at.second.size() < 2) continue;
    Q::setspivot(at.second[0], at.second[1]);
    Q::setspivot(at.second[1], at.second[0]);
  }
}

void splitsegment(Q& m, Q::point bp, Q::face* splitseg, int parts, const segmentends& ends) {
  const Q::face av{splitseg->sh, 0};
  const Q::point g1 = Q::sdest(av);
  Q::face vb;
  m.makeshellface(m.subsegpool, &vb);
  vb.sh[3 + Q::vo[0]] = bp;
  vb.sh[3 + Q::vd[0]] = g1;
  m.setshellmark(vb.sh, m.shellmark(av.sh));
  m.setshelltype(vb.sh, m.shelltype(av.sh));
  if (m.behavior->quality && m.hasconstraints) m.setareabound(vb.sh, m.areabound(av.sh));
  // Chain links: word 1 at a version-0 destination, word 2 at its origin.
  const Q::face after = Q::shellword(av.sh, 1);
  vb.sh[1] = av.sh[1];
  av.sh[3 + Q::vd[0]] = bp;
  av.sh[1] = Q::encode(vb.sh, 0);
  vb.sh[2] = Q::encode(av.sh, 0);
  if (after.sh != m.dummysh) after.sh[after.sh[3] == g1 ? 2 : 1] = Q::encode(vb.sh, 0);
  for (int i = 0; i < parts; i++) {
    if (ends.atorg[i].sh == nullptr || ends.atdest[i].sh == nullptr)
      internalerror(
          "Internal error in splitsegment():  The mesh is not as this step expects it.\n");
    Q::ssbond(ends.atorg[i], av);
    Q::ssbond(ends.atdest[i], vb);
    Q::setspivot(ends.atorg[i], ends.atorg[(i + 1) % parts]);
    Q::setspivot(ends.atdest[i], ends.atdest[(i + 1) % parts]);
  }
}

}  // namespace bowat
}  // namespace qembra_141
