// Spreading one region's attribute and volume bound from its seed, and
// numbering the regions (-AA): the user's regions keep their numbers, the
// others get the smallest free ones.
#include <climits>
#include <cmath>
#include <cstdio>

#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

using regions::addvirus;
using regions::meshtet;

void qembramesh::regionplague(memorypool* regionviri, double attribute, double volume) {
  const qembrabehavior* b = behavior;
  if (b->verbose > 1) std::printf("  Marking neighbors of marked tetrahedra.\n");
  const int regionslot = input->numberoftetrahedronattributes;
  regionviri->traversalinit();
  while (void* item = regionviri->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
    uninfect(t);
    if (b->regionattributes) setelemattribute(t.tet, regionslot, attribute);
    if (b->regionvolume) setvolumebound(t.tet, volume);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      if (regions::subfaceat(*this, t).sh != dummysh) continue;
      triface n;
      tetneighbor(t, n);
      if (meshtet(*this, n) && !infected(n)) addvirus(regionviri, n);
    }
    infect(t);
  }
  if (b->verbose > 1) std::printf("  Unmarking marked tetrahedra.\n");
  regionviri->traversalinit();
  while (void* item = regionviri->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
    uninfect(t);
  }
  regionviri->restart();
}

namespace {

// A region attribute as a region number: truncated towards zero, held to
// the range of int.
int regionnumber(double v) {
  double r = std::trunc(v);
  if (!(r > (double)INT_MIN)) return r != r ? 0 : INT_MIN;
  if (r > (double)INT_MAX) return INT_MAX;
  return (int)r;
}

bool haslistednumber(const qembramesh::list& numbers, int k) {
  for (int i = 0; i < numbers.len(); i++) {
    if (*static_cast<int*>(numbers[i]) == k) return true;
  }
  return false;
}

}  // namespace

// Marks seed and every tetrahedron reached from it through faces without
// subfaces; with `write` each gets `value` in the region slot.
void qembramesh::spreadregion(tetrahedron seed, list& work, bool write, double value) {
  const int regionslot = input->numberoftetrahedronattributes;
  triface t;
  t.tet = seed;
  infect(t);
  if (write) setelemattribute(seed, regionslot, value);
  work.clear();
  work.append(&t);
  for (int i = 0; i < work.len(); i++) {
    t = *static_cast<triface*>(work[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      if (regions::subfaceat(*this, t).sh != dummysh) continue;
      triface n;
      tetneighbor(t, n);
      if (!meshtet(*this, n) || infected(n)) continue;
      infect(n);
      if (write) setelemattribute(n.tet, regionslot, value);
      n.loc = 0;
      work.append(&n);
    }
  }
  work.clear();
}

void qembramesh::assignregionattribs() {
  const bool verbose = behavior->verbose > 0;
  if (verbose) std::printf("  Assign region numbers.\n");
  const int regionslot = input->numberoftetrahedronattributes;
  list numbers((int)sizeof(int), nullptr, 256, 128);
  list work((int)sizeof(triface), nullptr, 1024, 128);

  // The user's regions, each numbered by its attribute.
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    if (infected(t)) continue;
    int k = regionnumber(elemattribute(rec, regionslot));
    if (k == 0) continue;
    spreadregion(rec, work, false, 0.0);
    if (!haslistednumber(numbers, k)) numbers.append(&k);
  }
  if (verbose) std::printf("  %d user-specified regions.\n", numbers.len());

  // The others, numbered from 1 with the numbers the user took skipped.
  int next = 1, count = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    if (infected(t)) continue;
    while (haslistednumber(numbers, next)) next++;
    spreadregion(rec, work, true, (double)next);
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

}  // namespace QEMBRA_NS
