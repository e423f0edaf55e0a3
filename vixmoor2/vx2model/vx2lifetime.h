// Stamps of the storage the model hands to scripts: each list, pool and point
// array carries a stamp that lives exactly as long as that storage, so a
// handle that remembers the stamp can tell whether what it points at is gone.
#ifndef VX2MODEL_VX2LIFETIME_H
#define VX2MODEL_VX2LIFETIME_H

#include <cstddef>

struct vx2Point;

namespace vx2life {

typedef unsigned long long stamp;  // 0 is no stamp

// A new stamp, alive until retired.
stamp fresh();
// The storage the stamp named is gone; retiring 0 does nothing.
void retire(stamp s);
bool alive(stamp s);

// Point arrays of spheres and cylinders, made and released one by one: each
// array carries a stamp of its own while it exists.
vx2Point* new_points(std::size_t n);
void release_points(vx2Point*& points);
// The stamp of such an array, 0 when p is none of them.
stamp points_stamp(const vx2Point* p);

}  // namespace vx2life

#endif
