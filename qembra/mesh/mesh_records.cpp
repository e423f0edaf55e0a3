// Static tables, construction and destruction, and the pool layout.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

const int qembramesh::edge2locver[6][2] = {{0, 0}, {0, 2}, {0, 4}, {1, 0}, {1, 2}, {2, 2}};

qembramesh::qembramesh()
    : mininputfaceangle(3.141592653589793), mininputfacetdihedral(3.141592653589793) {}

qembramesh::~qembramesh() {
  // The badface pools belong to the steps that create them; the element
  // pools and the dummies go with meshpools.
  delete fliprecpool;  // made by the first recording flip pass
  delete[] facetabovepoints;
  delete[] highordernodes;
  delete[] subfacepbcgroups;
  delete segmentpbcgroups;
  delete[] segpbcgroupstart;
  delete[] segpbcgroupitems;
}

// The slot layout of every record kind. One slot holds a pointer, a double
// or an int; the order and the presence conditions of the fields follow the
// 4-byte-word layout of the format, with each word or double widened to a
// slot.
void qembramesh::initializepools() {
  const qembrabehavior* b = behavior;
  const qembraio* in = input;
  const int attribs = in->numberofpointattributes;
  const int tetattribs = in->numberoftetrahedronattributes;
  const bool haslinks = b->plc || b->reconstruct;

  haspbc = (haslinks && in->pbcgrouplist != nullptr) ? 1 : 0;
  hasconstraints = (in->segmentconstraintlist != nullptr || in->facetconstraintlist != nullptr) ? 1 : 0;

  // Points: x, y, z, attributes, metrics, links, partner, index, type.
  pointmtrindex = 3 + attribs;
  if (b->sizemap) {
    const qembraio* src = (bgm != nullptr && bgm->input != nullptr) ? bgm->input : in;
    metriccount = src->numberofpointmtrs;
    // Without given sizes a point still gets one slot; in 1.4.3 only when
    // the input has a tetrahedron test.
    bool slotanyway = true;
    if constexpr (version::kSizeSlotOnlyWithCallback) {
#if QEMBRA_VERSION >= 143
      slotanyway = in->tetunsuitable != nullptr;
#endif
    }
    if (slotanyway && metriccount < 1) metriccount = 1;
  } else {
    metriccount = b->quality ? 1 : 0;
  }
  pointlinkfirst = pointmtrindex + metriccount;
  if (haslinks) {
    pointpbcslot = pointlinkfirst + (b->sizemap ? 4 : 3);
    pointmarkerslot = pointpbcslot + haspbc;
  } else {
    pointpbcslot = 0;
    pointmarkerslot = pointlinkfirst;
  }
  pointpool = new memorypool((pointmarkerslot + 2) * (int)sizeof(void*), 4092, WORD_FLOAT, 0);

  // Tetrahedra: neighbours, corners, subfaces (or the reserved -v slots),
  // attributes, volume bound, index, second-order nodes.
  int slots = b->withshells ? 14 : (b->writevoronoi ? 12 : 8);
  tetattribfirst = slots;
  tetvolboundslot = tetattribfirst + tetattribs + (b->regionattributes ? 1 : 0);
  if (b->regionvolume) {
    slots = tetvolboundslot + 1;
  } else if (tetattribs + b->regionattributes > 0) {
    slots = tetvolboundslot;
  }
  tetmarkerslot = slots;
  if (b->writeneighbors || b->writevoronoi) slots++;
  tethighorderslot = slots;
  if (b->elementorder == 2) slots = tethighorderslot + 1;
  // A record whose size is a multiple of a cache line starts on one, so that
  // reading it (the walk, the location samples) touches one line, not two.
  const int tetbytes = slots * (int)sizeof(void*);
  tetpool = new memorypool(tetbytes, 8188, WORD_POINTER, tetbytes % 64 == 0 ? 64 : 8);

  if (!b->withshells) {
    dummyinit(tetpool->itemwords, 0);
    return;
  }
  // Subfaces and subsegments: neighbours, corners, tetrahedra, subsegments,
  // queue link, area bound, marker, shell type, periodic group.
  shellareaslot = 12;
  shellmarkerslot = (b->quality && hasconstraints) ? 13 : 12;
  int shslots = shellmarkerslot + 2 + haspbc;
  subfacepool = new memorypool(shslots * (int)sizeof(void*), 4092, WORD_POINTER, 8);
  subsegpool = new memorypool(shslots * (int)sizeof(void*), 4092, WORD_POINTER, 8);
  dummyinit(tetpool->itemwords, subfacepool->itemwords);
}

void qembramesh::walkguard(long& steps, long limit, const char* where) {
  if (++steps <= limit) return;
  internalerror("Internal error in %s():  A walk over the mesh does not end.\n", where);
}

}  // namespace QEMBRA_NS
