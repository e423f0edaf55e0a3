// Spreading one region's attribute and volume bound from its seed, and
// numbering the regions (-AA): the user's regions keep their numbers, the
// others get the smallest numbers the user left free.
#include <climits>
#include <cmath>
#include <cstdio>

#include "qembra141/regions/regions_pool.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// A region attribute as a region number: truncated towards zero and held to
// the range of int (a NaN is no number).
int regionnumber(double v) {
  const double r = std::trunc(v);
  if (r != r) return 0;
  if (r <= (double)INT_MIN) return INT_MIN;
  if (r >= (double)INT_MAX) return INT_MAX;
  return (int)r;
}

bool listed(const Q::list& numbers, int k) {
  for (int i = 0; i < numbers.len(); i++) {
    if (*static_cast<int*>(numbers[i]) == k) return true;
  }
  return false;
}

// Marks seed and every tetrahedron reached from it across faces without a
// subface; with `write` each gets `value` as its region attribute.
void collectregion(Q& m, Q::tetrahedron seed, Q::list& handles, bool write, double value) {
  const int slot = m.input->numberoftetrahedronattributes;
  Q::triface t;
  t.tet = seed;
  Q::infect(t);
  if (write) m.setelemattribute(seed, slot, value);
  handles.clear();
  handles.append(&seed);
  for (int i = 0; i < handles.len(); i++) {
    t.tet = *static_cast<Q::tetrahedron*>(handles[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      Q::face s;
      Q::tspivot(t, s);
      if (s.sh != m.dummysh) continue;
      Q::triface n;
      Q::sym(t, n);
      if (n.tet == m.dummytet || Q::infected(n)) continue;
      Q::infect(n);
      if (write) m.setelemattribute(n.tet, slot, value);
      handles.append(&n.tet);
    }
  }
  handles.clear();
}

}  // namespace

void qembramesh::regionplague(memorypool* pool, double attribute, double volumebound) {
  const qembrabehavior* b = behavior;
  if (b->verbose > 1) std::printf("  Marking neighbors of marked tetrahedra.\n");
  const int slot = input->numberoftetrahedronattributes;
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    triface t;
    t.tet = regions::pooltet(item);
    uninfect(t);
    if (b->regionattributes) setelemattribute(t.tet, slot, attribute);
    if (b->localvolumes) setvolumebound(t.tet, volumebound);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s;
      tspivot(t, s);
      if (s.sh != dummysh) continue;
      triface n;
      sym(t, n);
      if (n.tet == dummytet || infected(n)) continue;
      infect(n);
      regions::addtet(pool, n.tet);
    }
    infect(t);
  }
  if (b->verbose > 1) std::printf("  Unmarking marked tetrahedra.\n");
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    triface t;
    t.tet = regions::pooltet(item);
    uninfect(t);
  }
  pool->restart();
}

void qembramesh::assignregionattribs() {
  const bool verbose = behavior->verbose > 0;
  if (verbose) std::printf("  Assign region numbers.\n");
  const int slot = input->numberoftetrahedronattributes;
  list numbers((int)sizeof(int), nullptr, 256, 128);
  list handles((int)sizeof(tetrahedron), nullptr, 1024, 128);

  // The user's regions, each known by its attribute.
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    if (infected(t)) continue;
    int k = regionnumber(elemattribute(rec, slot));
    if (k == 0) continue;
    collectregion(*this, rec, handles, false, 0.0);
    if (!listed(numbers, k)) numbers.append(&k);
  }
  if (verbose) std::printf("  %d user-specified regions.\n", numbers.len());

  // The others, in pool order, numbered from 1 past the user's numbers.
  int next = 1, count = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    if (infected(t)) continue;
    while (listed(numbers, next)) next++;
    collectregion(*this, rec, handles, true, (double)next);
    count++;
    next++;
  }

  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    uninfect(t);
  }
  if (verbose) std::printf("  %d regions are numbered.\n", count);
}

}  // namespace qembra_141
