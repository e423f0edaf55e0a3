// The work lists and pools that one Steiner point removal run makes once
// and hands to every removal; all are freed when the run ends, by a throw
// as well.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_STEINER_STEINER_REMOVE_H
#define QEMBRA142_STEINER_STEINER_REMOVE_H

#include <vector>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

struct qembramesh::removallists {
  list fronts{(int)sizeof(triface), nullptr, 256, 128};
  list misfronts{(int)sizeof(triface), nullptr, 256, 128};
  // The star polygon of a facet point; the subfaces around a segment.
  list subs{(int)sizeof(face), nullptr, 256, 128};
  // The new subfaces at a new segment.
  list segsubs{(int)sizeof(face), nullptr, 256, 128};
  list vertices{(int)sizeof(point), nullptr, 256, 128};
  // Boundary edges of a polygon, handed to the facet triangulation.
  list edges{(int)(2 * sizeof(point)), nullptr, 256, 128};
  // The star of a volume point whose neighbourhood is measured.
  list star{(int)sizeof(triface), nullptr, 256, 128};
  queue flips{(int)sizeof(badface)};
  memorypool triangulation{(int)sizeof(shellface), 1024, WORD_POINTER, 0};
};

}  // namespace QEMBRA_NS

#endif
