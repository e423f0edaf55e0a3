// Debug printing of one tetrahedron or one subface or subsegment with all
// its links, and the counters of the construction.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

namespace {
// The %lx conversion expects an unsigned long, and passing a pointer in its place would be
// undefined behaviour, so a pointer goes through this cast before it is printed.
unsigned long address(const void* p) { return (unsigned long)(uintptr_t)p; }
}  // namespace

// The face lines run over locations 0 to 3 whatever face t stands on; t's own loc and ver decide
// only the header and which corner is called origin, destination, apex and opposite. Two handles
// on the same tetrahedron therefore differ just there.
void qembramesh::printtet(triface* t) {
  std::printf("Tetra x%lx with loc(%i) and ver(%i):", address(t->tet), t->loc, t->ver);
  if (infected(*t)) std::printf(" (infected)");
  std::printf("\n");
  for (int i = 0; i < 4; i++) {
    triface n;
    // n.loc is the number of the shared face as the neighbour counts it. In a consistent mesh,
    // printing n.tet shows this tetrahedron at entry [n.loc], so the two outputs can be checked
    // against each other.
    sym(triface{t->tet, i, 0}, n);
    if (n.tet == dummytet) {
      std::printf("      [%i] Outer space.\n", i);
    } else {
      std::printf("      [%i] x%lx  loc(%i).", i, address(n.tet), n.loc);
      if (infected(n)) std::printf(" (infected)");
      std::printf("\n");
    }
  }
  // Corners sit in words 4 to 7 of the record; the tables turn loc and ver into a slot 0 to 3. The
  // bracket shows that slot, not the word, so slot 3 is read from word 7.
  const int slots[4] = {locver2org[t->loc][t->ver], locver2dest[t->loc][t->ver],
                        locver2apex[t->loc][t->ver], loc2oppo[t->loc]};
  static const char* const names[4] = {"Org ", "Dest", "Apex", "Oppo"};
  for (int i = 0; i < 4; i++) {
    const point p = t->tet[4 + slots[i]];
    // The coordinates are read through p below, so an empty corner slot has to be caught first.
    if (p == nullptr) {
      std::printf("      %s[%i] NULL\n", names[i], slots[i]);
    } else {
      std::printf("      %s[%i] x%lx (%.12g,%.12g,%.12g) %d\n", names[i], slots[i], address(p), p[0],
                  p[1], p[2], pointmark(p));
    }
  }
  // Subface links are read only when the mesh is run with shells; without them the output ends
  // after the corners.
  if (!behavior->withshells) return;
  for (int i = 0; i < 4; i++) {
    face s;
    tspivot(triface{t->tet, i, 0}, s);
    if (s.sh == dummysh) continue;
    std::printf("      [%i] x%lx  ID(%i) ", i, address(s.sh), shellmark(s.sh));
    if (sorg(s) == nullptr) std::printf("(fake)");
    std::printf("\n");
  }
}

// Subfaces and subsegments share one record layout: words 0 to 2 link to neighbouring shells, 3 to
// 5 hold corners, 6 and 7 the tetrahedra on the two sides, 8 to 10 the subsegments at the edges.
// The bracketed numbers are these word indices.
void qembramesh::printsh(face* s) {
  // A subsegment has no apex, so a null apex is what tells the two kinds apart, and it decides
  // below how much of the record is printed.
  const bool subface = sapex(*s) != nullptr;
  std::printf(subface ? "subface x%lx, ver %d, mark %d:" : "Subsegment x%lx, ver %d, mark %d:",
              address(s->sh), s->shver, shellmark(s->sh));
  if (sinfected(*s)) std::printf(" (infected)");
  if (shellqueue(s->sh) != nullptr) std::printf(" (queued)");
  if (shelltype(s->sh) == 1) std::printf(" (sharp)");
  if (subface && shelltype(s->sh) == 2) std::printf(" (skinny)");
  if (haspbc && shellpbcgroup(s->sh) >= 0) std::printf(" (pbc %d)", shellpbcgroup(s->sh));
  std::printf("\n");
  for (int i = 0; i < 3; i++) {
    const face n = shellword(s->sh, i);
    if (n.sh == dummysh) {
      std::printf("      [%d] = No shell\n", i);
    } else {
      std::printf("      [%d] = x%lx  %d\n", i, address(n.sh), n.shver);
    }
  }
  // The version picks the order of the corners: vo, vd and va give slots 0 to 2, and adding 3
  // yields the word in the record.
  const int slots[3] = {vo[s->shver], vd[s->shver], va[s->shver]};
  static const char* const names[3] = {"Org ", "Dest", "Apex"};
  for (int i = 0; i < (subface ? 3 : 2); i++) {
    const point p = s->sh[3 + slots[i]];
    if (p == nullptr) {
      std::printf("      %s[%d] = NULL\n", names[i], 3 + slots[i]);
    } else {
      std::printf("      %s[%d] = x%lx  (%.12g,%.12g,%.12g) %d\n", names[i], 3 + slots[i], address(p),
                  p[0], p[1], p[2], pointmark(p));
    }
  }
  if (!subface) return;
  for (int i = 6; i < 8; i++) {
    triface t;
    // Versions 0 and 1 look at the subface from its two sides, so i - 6 selects the tetrahedron
    // link of words 6 and 7 in turn.
    stpivot(face{s->sh, i - 6}, t);
    if (t.tet == dummytet) {
      std::printf("      [%d] = Outer space\n", i);
    } else {
      std::printf("      [%d] = x%lx  %d\n", i, address(t.tet), t.loc);
    }
  }
  for (int i = 8; i < 11; i++) {
    const face seg = shellword(s->sh, i);
    // The two-digit index drops the blank before the equals sign, so that [10] lines up with [8]
    // and [9].
    const char* label = i < 10 ? "      [%d] = " : "      [%d]= ";
    std::printf(label, i);
    if (seg.sh == dummysh) {
      std::printf("No subsegment\n");
    } else {
      std::printf("x%lx  %d\n", address(seg.sh), seg.shver);
    }
  }
}

// The switches choose the sections, so a counter is printed only when its stage can have run. The
// closing blank line comes in every case.
void qembramesh::algorithmicstatistics() {
  const qembrabehavior* b = behavior;
  std::printf("Algorithmic statistics:\n\n");
  if (b->plcinput || b->reconstruct) {
    std::printf("  Number of facet above points calculations: %ld\n", abovecount);
    if (b->plcinput) std::printf("  Segment split rules: R1 %ld, R2 %ld, R3 %ld\n", r1count, r2count, r3count);
  }
  if (b->quality) {
    std::printf("  Bowyer-Watson counts (seg, sub, vol)\n");
    std::printf("    Insert vertices: %ld, %ld, %ld\n", bowatsegcount, bowatsubcount, bowatvolcount);
    std::printf("    Update cavities: %ld, %ld, %ld\n", updsegcount, updsubcount, updvolcount);
    std::printf("    Failed cavities: %ld, %ld, %ld\n", failsegcount, failsubcount, failvolcount);
    std::printf("  Number of repair flips: %ld.\n", repairflipcount);
    std::printf("  Number of circumcenters outside Bowat-cav.: %ld.\n", outbowatcircumcount);
    // R2 and R3 are the same counters as in the line for facet input, so a run with both switches
    // prints them twice.
    if (b->cdtenforcement) {
      std::printf("  Segment split rules: R2 %ld, R3 %ld\n", r2count, r3count);
      std::printf("  Number of CDT enforcement points: %ld.\n", cdtenforcesegpts);
    }
    std::printf("  Reject vertices counts:\n");
    std::printf("    Rejected seg splits: %ld.\n", rejsegpts);
    std::printf("    Rejected sub splits: %ld.\n", rejsubpts);
    std::printf("    Rejected tet splits: %ld.\n", rejtetpts);
    if (b->smoothing) {
      std::printf("  Mesh smooth counts:\n");
      std::printf("    %4ld cdt enforcement points.\n", smoothcdtsegpt);
      std::printf("    %4ld segment points.\n", smoothsegpt);
      std::printf("    %4ld facet points.\n", smoothsubpt);
      std::printf("    %4ld volume points.\n", smoothvolpt);
      std::printf("    %4ld failed cdt enforcement points.\n", unsmoothcdtsegpt);
      std::printf("    %4ld unimproved segment points.\n", unsmoothsegpt);
      std::printf("    %4ld unimproved facet points.\n", unsmoothsubpt);
      std::printf("    %4ld unimproved volume points.\n", unsmoothvolpt);
    }
  }
  std::printf("\n");
}

}  // namespace qembra_141
