// The closing report of a run: sizes of the input and of the mesh, and
// with -V the quality and the memory of the pools.
#include <cstdint>
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// Prints the closing report from the input record, the switches and the live counts of the pools.
// The counts come first; below verbosity 1 the report ends there, otherwise the quality tables and
// then the memory figures follow. The point and tetrahedron pools must exist, while the subface
// and subsegment pools may be null.
void qembramesh::statistics() {
  const qembraio* in = input;
  const qembrabehavior* b = behavior;
  std::printf("\nStatistics:\n\n");
  std::printf("  Input points: %d\n", in->numberofpoints + jettisoncount);
  if (b->reconstruct) std::printf("  Input tetrahedra: %d\n", in->numberoftetrahedra);
  if (b->plc) {
    std::printf("  Input facets: %d\n", in->numberoffacets);
    std::printf("  Input segments: %ld\n", inputsegmentcount);
    std::printf("  Input holes: %d\n", in->numberofholes);
    std::printf("  Input regions: %d\n", in->numberofregions);
  }
  const long tets = tetpool->livecount;
  std::printf("\n  Mesh points: %ld\n", pointpool->livecount);
  std::printf("  Mesh tetrahedra: %ld\n", tets);
  if (b->plc || b->reconstruct) {
    // A tetrahedron has four faces; an inner face is counted from both sides and a hull face once.
    // Adding the hull faces makes the count even: 5 tetrahedra with 12 hull faces give (20 + 12) /
    // 2 = 16.
    std::printf("  Mesh triangles: %ld\n", (4 * tets + hullfacecount) / 2);
    std::printf("  Mesh subfaces: %ld\n", subfacepool != nullptr ? subfacepool->livecount : 0L);
    std::printf("  Mesh subsegments: %ld\n\n",
                subsegpool != nullptr ? subsegpool->livecount : 0L);
  } else {
    std::printf("  Convex hull triangles: %ld\n\n", hullfacecount);
  }
  if (b->verbose < 1) return;
  qualitystatistics();
  memorystatistics();
}

// Peak counts and the heap they took, summed in 64 bits.
void qembramesh::memorystatistics() {
  std::printf("Memory allocation statistics:\n\n");
  std::printf("  Maximum number of vertices: %ld\n", pointpool->freshcount);
  std::printf("  Maximum number of tetrahedra: %ld\n", tetpool->freshcount);
  // Both factors are widened before multiplying, so the product cannot overflow where long has 32
  // bits.
  uint64_t bytes = (uint64_t)pointpool->itemsize * (uint64_t)pointpool->freshcount +
                   (uint64_t)tetpool->itemsize * (uint64_t)tetpool->freshcount;
  // A null pool drops its line here, whereas the mesh counts print 0 for it.
  if (subfacepool != nullptr) {
    std::printf("  Maximum number of subfaces: %ld\n", subfacepool->freshcount);
    bytes += (uint64_t)subfacepool->itemsize * (uint64_t)subfacepool->freshcount;
  }
  if (subsegpool != nullptr) {
    std::printf("  Maximum number of segments: %ld\n", subsegpool->freshcount);
    bytes += (uint64_t)subsegpool->itemsize * (uint64_t)subsegpool->freshcount;
  }
  std::printf("  Approximate heap memory used by the mesh (K bytes): %g\n\n",
              (double)bytes / 1024.0);
}

}  // namespace QEMBRA_NS
