// Construction and destruction of the 1.4.1 mesh and the slot layout of its
// records; the dummy records are shared (qembra/mesh/mesh_pools.cpp).
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

qembramesh::~qembramesh() {
  // The bad-element pools belong to the steps that make them; the element
  // pools and the dummies go with meshpools. The flip-record pool, made by
  // the first recorded flip run, keeps the records of the last run for as
  // long as the mesh lives.
  delete flippool;
  delete[] facetabovepts;
  delete[] secondordernodes;
  delete[] facetpbctable;
  if (segpbctable != nullptr) {
    delete segpbctable;
    delete[] segpbcindex;
    delete[] segpbclist;
  }
}

// Slot indices in the format's order; a word or a double of the format is
// one slot here.
void qembramesh::initializepools() {
  const qembrabehavior* b = behavior;
  const qembraio* in = input;
  const bool haslinks = b->plcinput || b->reconstruct;

  if (haslinks) haspbc = in->pbcgrouplist != nullptr ? 1 : 0;
  hasconstraints = (in->segmentconstraintlist != nullptr || in->facetconstraintlist != nullptr) ? 1 : 0;

  // Points: coordinates, attributes, size, links, partner, number, type.
  const bool usebgm = b->usebgmesh && bgm != nullptr;
  const int attribs = usebgm ? bgm->input->numberofpointattributes : in->numberofpointattributes;
  // Every point gets the background's attribute slots and takes its own
  // attributes into them: more of its own would not fit.
  if (usebgm && in->numberofpointattributes > attribs) {
    std::printf("Error:  The input has %d point attributes, the background mesh only %d.\n",
                in->numberofpointattributes, attribs);
    throw 1;
  }
  pointmtrindex = 3 + attribs;
  pointlinkindex = 3 + attribs + (b->quality ? 1 : 0);
  if (haslinks) {
    pointpbcindex = pointlinkindex + (bgm != nullptr ? 4 : 3);
    pointnumberindex = pointpbcindex + haspbc;
  } else {
    pointnumberindex = pointlinkindex;
  }
  pointpool = new memorypool((pointnumberindex + 2) * (int)sizeof(void*), 4092,
                             WORD_FLOAT, 0);

  // Tetrahedra: neighbours, corners, subfaces, attributes, region attribute,
  // volume bound, number, second-order nodes.
  tetattribindex = b->withshells ? 12 : 8;
  const int tetattribs = in->numberoftetrahedronattributes;
  tetvolumeindex = tetattribindex + tetattribs + (b->regionattributes > 0 ? 1 : 0);
  int slots = tetattribindex;
  if (b->regionvolume) {
    slots = tetvolumeindex + 1;
  } else if (tetattribs + b->regionattributes > 0) {
    slots = tetvolumeindex;
  }
  if (b->writeneighbors) tetnumberindex = slots++;
  if (b->elementorder == 2) tetnodesindex = slots++;
  tetpool = new memorypool(slots * (int)sizeof(void*), 8188, WORD_POINTER, 8);

  if (b->withshells) {
    // Shell records: links, vertices, tetrahedra, subsegments, queue link,
    // area bound, marker, type, periodic group.
    shareaindex = 12;
    shmarkerindex = (b->quality && hasconstraints) ? 13 : 12;
    const int shbytes = (shmarkerindex + 2 + haspbc) * (int)sizeof(void*);
    subfacepool = new memorypool(shbytes, 4092, WORD_POINTER, 8);
    subsegpool = new memorypool(shbytes, 4092, WORD_POINTER, 8);
  }
  checklayout();
  dummyinit(tetpool->itemwords, b->withshells ? subfacepool->itemwords : 0);
}

// The layout in slots must keep the fields in the format's order, each
// inside the record; anything else would let two fields share a slot.
void qembramesh::checklayout() const {
  const qembrabehavior* b = behavior;
  const int slotbytes = (int)sizeof(void*);
  bool ok = pointmtrindex >= 3 && pointlinkindex >= pointmtrindex &&
            pointnumberindex >= pointlinkindex &&
            (pointnumberindex + 2) * slotbytes <= pointpool->itemsize &&
            tetattribindex >= (b->withshells ? 12 : 8) && tetvolumeindex >= tetattribindex &&
            tetattribindex * slotbytes <= tetpool->itemsize;
  if (b->plcinput || b->reconstruct) ok = ok && pointpbcindex >= pointlinkindex + 3;
  if (b->regionvolume) ok = ok && (tetvolumeindex + 1) * slotbytes <= tetpool->itemsize;
  if (b->writeneighbors) ok = ok && tetnumberindex >= tetattribindex &&
                                  (tetnumberindex + 1) * slotbytes <= tetpool->itemsize;
  if (b->elementorder == 2) ok = ok && tetnodesindex >= tetattribindex &&
                                  (tetnodesindex + 1) * slotbytes <= tetpool->itemsize;
  if (b->withshells) {
    ok = ok && shmarkerindex >= 12 && (shmarkerindex + 2 + haspbc) * slotbytes <= subfacepool->itemsize;
  }
  if (!ok) {
    internalerror("Internal error in initializepools():  The record layout is inconsistent.\n");
  }
}

}  // namespace qembra_141
