// The record types, handles and slot access that every generator version's
// mesh shares: a point is a pointer to its coordinates, tetrahedron and
// shell records are arrays of pointer-sized slots, a handle addresses a
// record with a face and a directed edge, and a link keeps information in
// the three low bits of an 8-aligned address. Each version's mesh class
// inherits them (with the version tables), so they read as
// qembramesh::triface, qembramesh::org and so on in every namespace; the
// record layouts and everything that depends on them stay the version's.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_HANDLES_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_HANDLES_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_HANDLES_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_HANDLES_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_HANDLES_H
#else
#define QEMBRA143_MESH_HANDLES_H
#endif

#include <cstdint>
#include <cstring>

#include "qembra/mesh/mesh_containers.h"
#include "qembra/mesh/mesh_tables.h"

namespace QEMBRA_NS {

struct meshhandles : versiontables {
  typedef containers::memorypool memorypool;
  typedef containers::list list;
  typedef containers::link link;
  typedef containers::queue queue;

  // A point record starts with its coordinates; tetrahedron and shell
  // records are arrays of slots, slot k read as a pointer being rec[k].
  typedef double* point;
  typedef double** tetrahedron;
  typedef double** shellface;

  // A face `loc` (0-3) of a tetrahedron with a directed edge `ver` (0-5) of
  // that face.
  struct triface {
    tetrahedron tet = nullptr;
    int loc = 0;
    int ver = 0;
  };
  // A subface or subsegment with a directed edge `shver` (0-5).
  struct face {
    shellface sh = nullptr;
    int shver = 0;
  };
  // Queue and pool item of the flip, encroachment and refinement steps. A
  // null `forg` marks a freed record.
  struct badface {
    triface tt;
    face ss;
    double key;
    // A sliver record of the worst key whose flips are tested all the
    // same: each must make no tetrahedron that double arithmetic reads as
    // flat or turned over (the last repair of such tetrahedra).
    bool forbidsunsound;
    // Of those, one at an edge that is no flat diagonal: its flips must
    // make no tetrahedron above the radius-edge bound either.
    bool keepsratio;
    double cent[3];
    point forg, fdest, fapex, foppo;
    point noppo;
    badface* previtem;
    badface* nextitem;
  };

  // Slot k of a record as a T. A value narrower than a slot (an int) is
  // stored with zero bytes after it, so that every byte of the slot is
  // defined.
  template <class T>
  static T slot(const void* rec, int k) {
    T v;
    std::memcpy(&v, static_cast<const char*>(rec) + (size_t)k * sizeof(void*), sizeof(T));
    return v;
  }
  template <class T>
  static void setslot(void* rec, int k, T v) {
    static_assert(sizeof(T) <= sizeof(void*), "a slot holds at most a pointer");
    unsigned char word[sizeof(void*)] = {};
    std::memcpy(word, &v, sizeof(T));
    std::memcpy(static_cast<char*>(rec) + (size_t)k * sizeof(void*), word, sizeof(word));
  }

  // A link: a record address with `bits` in its three low bits.
  static double* encode(const void* rec, int bits) {
    return reinterpret_cast<double*>(reinterpret_cast<uintptr_t>(rec) | (uintptr_t)bits);
  }
  static double** decodeptr(const void* word) {
    return reinterpret_cast<double**>(reinterpret_cast<uintptr_t>(word) & ~(uintptr_t)7);
  }
  static int lowbits(const void* word, int mask) {
    return (int)(reinterpret_cast<uintptr_t>(word) & (uintptr_t)mask);
  }

  // Corners 0-3 of a tetrahedron stand in slots 4-7.
  static point org(const triface& t) { return t.tet[4 + locver2org[t.loc][t.ver]]; }
  static point dest(const triface& t) { return t.tet[4 + locver2dest[t.loc][t.ver]]; }
  static point apex(const triface& t) { return t.tet[4 + locver2apex[t.loc][t.ver]]; }
  static point oppo(const triface& t) { return t.tet[4 + loc2oppo[t.loc]]; }
  static point tetcorner(tetrahedron t, int i) { return t[4 + i]; }
  static void settetcorner(tetrahedron t, int i, point p) { t[4 + i] = p; }

  static void nextedge(triface& t) { t.ver = ve[t.ver]; }
  static void reverseedge(triface& t) { t.ver ^= 1; }

  // Bit value 4 of a tetrahedron's slot 0 is its mark.
  static bool infected(const triface& t) { return lowbits(t.tet[0], 4) != 0; }
  static void infect(const triface& t) { t.tet[0] = encode(t.tet[0], 4); }
  static void uninfect(const triface& t) {
    t.tet[0] = reinterpret_cast<double*>(reinterpret_cast<uintptr_t>(t.tet[0]) & ~(uintptr_t)4);
  }

  // The vertices of a shell record stand in slots 3-5.
  static point sorg(const face& s) { return s.sh[3 + vo[s.shver]]; }
  static point sdest(const face& s) { return s.sh[3 + vd[s.shver]]; }
  static point sapex(const face& s) { return s.sh[3 + va[s.shver]]; }
  static void setsorg(const face& s, point p) { s.sh[3 + vo[s.shver]] = p; }
  static void setsdest(const face& s, point p) { s.sh[3 + vd[s.shver]] = p; }
  static void setsapex(const face& s, point p) { s.sh[3 + va[s.shver]] = p; }
};

}  // namespace QEMBRA_NS

#endif
