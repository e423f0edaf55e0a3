// Handle work shared by the splits and their inverses.
#include "qembra141/insertion/insertion_handles.h"

#include <algorithm>
#include <cstdio>

namespace qembra_141 {
namespace splitting {

namespace {
[[noreturn]] void broken(const char* what) {
  internalerror("Internal error in %s():  The mesh around the split is inconsistent.\n",
                            what);
}
}  // namespace

int cornerslot(Q::tetrahedron t, Q::point p) {
  for (int i = 0; i < 4; i++) {
    if (Q::tetcorner(t, i) == p) return i;
  }
  broken("cornerslot");
}

void replacecorner(Q::tetrahedron t, Q::point from, Q::point to) {
  Q::settetcorner(t, cornerslot(t, from), to);
}

Q::point othercorner(Q::tetrahedron t, Q::point a, Q::point b, Q::point c) {
  for (int i = 0; i < 4; i++) {
    Q::point p = Q::tetcorner(t, i);
    if (p != a && p != b && p != c) return p;
  }
  broken("othercorner");
}

Q::triface faceat(Q::tetrahedron t, Q::point a, Q::point b, Q::point c) {
  const int opposite = cornerslot(t, othercorner(t, a, b, c));
  Q::triface f;
  f.tet = t;
  f.loc = 0;
  while (Q::loc2oppo[f.loc] != opposite) f.loc++;
  for (f.ver = 0; f.ver < 6; f.ver++) {
    if (Q::org(f) == a && Q::dest(f) == b) return f;
  }
  broken("faceat");
}

bool bondsubfaces(const Q& m) { return m.behavior->withshells && m.respectsubfaces; }

outside across(const Q& m, const Q::triface& f) {
  outside o;
  Q::sym(f, o.nb);
  o.sub.sh = nullptr;
  if (bondsubfaces(m)) Q::tspivot(f, o.sub);
  return o;
}

void attach(Q& m, const Q::triface& f, const outside& o) {
  // Bonding to the outer space makes f the hull entry as well.
  Q::bond(f, o.nb);
  if (o.sub.sh == nullptr) return;
  if (o.sub.sh == m.dummysh) {
    f.tet[8 + f.loc] = Q::encode(m.dummysh, 0);
  } else {
    tsbondside(f, o.sub);
  }
}

void clearsubface(const Q& m, const Q::triface& f) {
  if (bondsubfaces(m)) f.tet[8 + f.loc] = Q::encode(m.dummysh, 0);
}

void tsbondside(const Q::triface& f, Q::face s) {
  // An even version of a face and the subface turned to the same edge
  // direction agree in orientation only on the tetrahedron's side.
  Q::triface t = f;
  t.ver = 0;
  Q::point a = Q::org(t), b = Q::dest(t);
  for (int i = 0; i < 6; i++) {
    s.shver = i;
    if (Q::sorg(s) == a && Q::sdest(s) == b) {
      Q::tsbond(t, s);
      return;
    }
  }
  broken("tsbondside");
}

Q::tetrahedron newtet(Q& m, Q::point p0, Q::point p1, Q::point p2, Q::point p3,
                      Q::tetrahedron from) {
  Q::triface t;
  m.maketetrahedron(&t);
  Q::settetcorner(t.tet, 0, p0);
  Q::settetcorner(t.tet, 1, p1);
  Q::settetcorner(t.tet, 2, p2);
  Q::settetcorner(t.tet, 3, p3);
  // The element attributes and the region attribute lie before the volume
  // bound.
  for (int k = m.tetattribindex; k < m.tetvolumeindex; k++) {
    Q::setslot(t.tet, k, Q::slot<double>(from, k));
  }
  if (m.behavior->regionvolume) m.setvolumebound(t.tet, m.volumebound(from));
  return t.tet;
}

Q::shellface newshellas(Q& m, Q::memorypool* pool, Q::shellface from, Q::point fromp, Q::point to) {
  Q::face s;
  m.makeshellface(pool, &s);
  for (int k = 3; k < 6; k++) s.sh[k] = from[k] == fromp ? to : from[k];
  if (m.behavior->quality && m.hasconstraints) m.setareabound(s.sh, m.areabound(from));
  m.setshellmark(s.sh, m.shellmark(from));
  m.setshelltype(s.sh, m.shelltype(from));
  if (m.haspbc) m.setshellpbcgroup(s.sh, m.shellpbcgroup(from));
  return s.sh;
}

void setshellcorners(Q::shellface s, Q::point p0, Q::point p1, Q::point p2) {
  s[3] = p0;
  s[4] = p1;
  s[5] = p2;
}

void replaceshellcorner(Q::shellface s, Q::point from, Q::point to) {
  for (int k = 3; k < 6; k++) {
    if (s[k] == from) {
      s[k] = to;
      return;
    }
  }
  broken("replaceshellcorner");
}

Q::point othershellcorner(Q::shellface s, Q::point a, Q::point b) {
  for (int k = 3; k < 6; k++) {
    if (s[k] != a && s[k] != b) return s[k];
  }
  broken("othershellcorner");
}

void queueface(Q& m, Q::queue* q, Q::triface f) {
  if (q != nullptr) m.enqueueflipface(f, q);
}

void queueedge(Q& m, Q::queue* q, Q::face s) {
  if (q != nullptr) m.enqueueflipedge(s, q);
}

void sbond(const Q::face& s1, const Q::face& s2) {
  Q::setspivot(s1, s2);
  Q::setspivot(s2, s1);
}

void takeoveredge(const Q& m, const Q::face& from, const Q::face& to) {
  const int fw = from.shver >> 1, tw = to.shver >> 1;
  Q::face next;
  Q::spivot(from, next);
  if (next.sh == m.dummysh) {
    to.sh[tw] = Q::encode(m.dummysh, 0);
  } else if (next.sh == from.sh) {
    // A ring of one: the new member links to itself.
    to.sh[tw] = Q::encode(to.sh, to.shver);
  } else {
    // The member whose link names `from` names `to` instead, in the same
    // direction.
    Q::face cur = next, ahead;
    long steps = 0;
    while (true) {
      Q::spivot(cur, ahead);
      if (ahead.sh == from.sh) break;
      if (ahead.sh == m.dummysh || ++steps > m.subfacepool->livecount) broken("takeoveredge");
      cur = ahead;
    }
    Q::face named = to;
    if (Q::sorg(ahead) != Q::sorg(from)) Q::sesym(named);
    Q::setspivot(cur, named);
    to.sh[tw] = from.sh[fw];
  }
  Q::face seg;
  Q::sspivot(from, seg);
  if (seg.sh != m.dummysh) {
    to.sh[8 + tw] = from.sh[8 + fw];
    from.sh[8 + fw] = Q::encode(m.dummysh, 0);
    seg.sh[0] = Q::encode(to.sh, to.shver);
  }
}

int endword(Q::shellface seg, Q::point p) { return seg[4] == p ? 1 : 2; }

int fan::breaks() const { return (int)std::count(joined.begin(), joined.end(), 0); }

namespace {

// c and d of a tetrahedron around a -> b: the face (a, b, c) is the one
// whose even version runs from a to b.
fanitem itemof(Q::tetrahedron t, Q::point a, Q::point b) {
  Q::point x = nullptr, y = nullptr;
  for (int i = 0; i < 4; i++) {
    Q::point p = Q::tetcorner(t, i);
    if (p == a || p == b) continue;
    (x == nullptr ? x : y) = p;
  }
  if (y == nullptr) broken("collectfan");
  const Q::triface f = faceat(t, a, b, x);
  return (f.ver & 1) == 0 ? fanitem{t, x, y} : fanitem{t, y, x};
}

void notesub(const Q& m, const Q::triface& f, Q::face& first) {
  if (!bondsubfaces(m) || first.sh != m.dummysh) return;
  Q::face s;
  Q::tspivot(f, s);
  if (s.sh != m.dummysh) first = s;
}

bool visited(const fan& out, Q::tetrahedron t) {
  for (const fanitem& it : out.items) {
    if (it.tet == t) return true;
  }
  return false;
}

// Across a gap of the outer space at the hull face `exit` (carrying a
// subface of the subsegment's ring): the tetrahedron entered by the next
// subface of the ring bounding the outer space. `closes` tells that this is
// the first tetrahedron of the walk again.
bool jumpgap(Q& m, const Q::triface& exit, Q::point a, Q::point b, const fan& out, fanitem& next,
             bool& closes) {
  Q::face s;
  Q::tspivot(exit, s);
  if (s.sh == m.dummysh) return false;
  m.findedge(&s, a, b);
  Q::face seg;
  Q::sspivot(s, seg);
  if (seg.sh == m.dummysh) return false;
  bool backtofirst = false;
  Q::face cur = s;
  for (long steps = 0; steps <= m.subfacepool->livecount; steps++) {
    m.getnextsface(&cur, nullptr);
    if (cur.sh == s.sh) break;
    for (int side = 0; side < 2; side++) {
      Q::triface t, other;
      Q::stpivot(Q::face{cur.sh, side}, t);
      Q::stpivot(Q::face{cur.sh, 1 - side}, other);
      if (t.tet == m.dummytet || other.tet != m.dummytet) continue;
      const fanitem it = itemof(t.tet, a, b);
      if (faceat(t.tet, a, b, it.c).loc != t.loc) continue;
      if (it.tet == out.items[0].tet) {
        backtofirst = true;
      } else if (!visited(out, it.tet)) {
        next = it;
        closes = false;
        return true;
      }
    }
  }
  closes = backtofirst;
  return backtofirst;
}

}  // namespace

void collectfan(Q& m, const Q::triface& t, bool jumpgaps, fan& out) {
  const Q::point a = Q::org(t), b = Q::dest(t);
  out.items.clear();
  out.joined.clear();
  out.firstsub = Q::face{m.dummysh, 0};
  const long limit = m.tetpool->livecount + 1;
  fanitem cur = itemof(t.tet, a, b);
  bool open = false;
  while (true) {
    if ((long)out.items.size() > limit) broken("collectfan");
    out.items.push_back(cur);
    notesub(m, faceat(cur.tet, a, b, cur.c), out.firstsub);
    const Q::triface exit = faceat(cur.tet, a, b, cur.d);
    notesub(m, exit, out.firstsub);
    Q::triface n;
    Q::sym(exit, n);
    if (n.tet != m.dummytet) {
      out.joined.push_back(1);
      if (n.tet == out.items[0].tet) break;
      cur = itemof(n.tet, a, b);
      continue;
    }
    out.joined.push_back(0);
    fanitem next;
    bool closes = false;
    if (jumpgaps && jumpgap(m, exit, a, b, out, next, closes)) {
      if (closes) break;
      cur = next;
      continue;
    }
    open = true;
    break;
  }
  if (!open) return;
  // Back from the first tetrahedron to the other end of the open fan.
  cur = out.items[0];
  while (true) {
    Q::triface n;
    Q::sym(faceat(cur.tet, a, b, cur.c), n);
    if (n.tet == m.dummytet) break;
    if ((long)out.items.size() > limit) broken("collectfan");
    cur = itemof(n.tet, a, b);
    notesub(m, faceat(cur.tet, a, b, cur.c), out.firstsub);
    out.items.insert(out.items.begin(), cur);
    out.joined.insert(out.joined.begin(), 1);
  }
}

}  // namespace splitting
}  // namespace qembra_141
