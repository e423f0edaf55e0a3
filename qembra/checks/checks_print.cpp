// Debug printers: one tetrahedron handle or one subface/subsegment handle
// described on standard output, with addresses, bonds and corners.
#include <cstdint>
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// Gives the value type that the %lx conversions in these printers expect.
unsigned long addr(const void* p) { return (unsigned long)(uintptr_t)p; }
}  // namespace

// The null test comes before the coordinates and the mark are read, so a record with a missing
// corner can still be printed.
void qembramesh::printtetcorner(const char* label, int slotno, point p) const {
  if (p == nullptr) {
    std::printf("      %s[%i] NULL\n", label, slotno);
    return;
  }
  std::printf("      %s[%i] x%lx (%.12g,%.12g,%.12g) %d\n", label, slotno, addr(p), p[0], p[1],
              p[2], pointmark(p));
}

// The handle must name a real record, with loc and ver in range, because both index the corner
// tables below.
void qembramesh::printtet(triface* t) {
  std::printf("Tetra x%lx with loc(%i) and ver(%i):", addr(t->tet), t->loc, t->ver);
  if (infected(*t)) std::printf(" (infected)");
  std::printf("\n");
  for (int i = 0; i < 4; i++) {
    triface n;
    n.tet = decodeptr(t->tet[i]);
    // One word packs the neighbour's address with its face number, so it is decoded twice.
    n.loc = lowbits(t->tet[i], 3);
    if (n.tet == dummytet) {
      std::printf("      [%i] Outer space.\n", i);
      continue;
    }
    std::printf("      [%i] x%lx  loc(%i).", i, addr(n.tet), n.loc);
    // A null neighbour is printed as address 0, but its flags must not be read.
    if (n.tet != nullptr && infected(n)) std::printf(" (infected)");
    std::printf("\n");
  }
  // The bracketed number is the corner's slot in the record: at loc 0 and ver 0 the opposite
  // corner prints as Oppo[3], which is word 4 + 3 = 7.
  printtetcorner("Org ", locver2org[t->loc][t->ver], org(*t));
  printtetcorner("Dest", locver2dest[t->loc][t->ver], dest(*t));
  printtetcorner("Apex", locver2apex[t->loc][t->ver], apex(*t));
  printtetcorner("Oppo", loc2oppo[t->loc], oppo(*t));
  if (!behavior->withshells) return;
  // Words 8 to 13, printed as [0] to [5]; empty ones are skipped, so gaps in the numbering are
  // normal.
  for (int i = 0; i < 6; i++) {
    face s = shellword(t->tet, 8 + i);
    if (s.sh == dummysh || s.sh == nullptr) continue;
    std::printf("      [%i] x%lx  ID(%i) ", i, addr(s.sh), shellmark(s));
    if (sorg(s) == nullptr) std::printf("(fake)");
    std::printf("\n");
  }
}

void qembramesh::printshcorner(const char* label, int slotno, point p) const {
  if (p == nullptr) {
    std::printf("      %s[%d] = NULL\n", label, slotno);
    return;
  }
  std::printf("      %s[%d] = x%lx  (%.12g,%.12g,%.12g) %d\n", label, slotno, addr(p), p[0],
              p[1], p[2], pointmark(p));
}

// Wraps a bare record in a handle at loc 0, ver 0, since printtet needs both; the label gets no
// newline and shares the line with "Tetra x".
void qembramesh::tracetet(const char* label, tetrahedron rec) {
  triface t;
  t.tet = rec;
  t.loc = 0;
  t.ver = 0;
  std::printf("%s", label);
  printtet(&t);
}

void qembramesh::tracesh(const char* label, face s) {
  std::printf("%s", label);
  printsh(&s);
}

void qembramesh::printsh(face* s) {
  // A missing apex is what marks a subsegment; this picks the heading and ends the output early
  // below.
  const bool issubface = sapex(*s) != nullptr;
  std::printf("%s x%lx, ver %d, mark %d:", issubface ? "subface" : "Subsegment", addr(s->sh),
              s->shver, shellmark(*s));
  if (infected(*s)) std::printf(" (infected)");
  if (shellqueue(s->sh) != nullptr) std::printf(" (queued)");
  if (shelltype(*s) == SHARP) std::printf(" (sharp)");
  // The group is read only when haspbc is set, and a negative one prints nothing.
  if (haspbc && shellpbcgroup(*s) >= 0) std::printf(" (pbc %d)", shellpbcgroup(*s));
  std::printf("\n");
  for (int i = 0; i < 3; i++) {
    face n = shellword(s->sh, i);
    if (n.sh == dummysh) {
      std::printf("      [%d] = No shell\n", i);
    } else {
      std::printf("      [%d] = x%lx  %d\n", i, addr(n.sh), n.shver);
    }
  }
  printshcorner("Org ", vo[s->shver], sorg(*s));
  printshcorner("Dest", vd[s->shver], sdest(*s));
  if (!issubface) return;
  printshcorner("Apex", va[s->shver], sapex(*s));
  // Words 6 and 7 are the tetrahedra on the two sides of the subface.
  for (int i = 6; i < 8; i++) {
    tetrahedron t = decodeptr(s->sh[i]);
    if (t == dummytet) {
      std::printf("      [%d] = Outer space\n", i);
    } else {
      std::printf("      [%d] = x%lx  %d\n", i, addr(t), lowbits(s->sh[i], 3));
    }
  }
  for (int i = 8; i < 11; i++) {
    face g = shellword(s->sh, i);
    // Keeps the equals signs aligned: "[9] =" and "[10]=" have the same width.
    const char* gap = i < 10 ? " " : "";
    if (g.sh == dummysh) {
      std::printf("      [%d]%s= No subsegment\n", i, gap);
    } else {
      std::printf("      [%d]%s= x%lx  %d\n", i, gap, addr(g.sh), g.shver);
    }
  }
}

}  // namespace QEMBRA_NS
