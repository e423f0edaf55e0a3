// Internal to the model's queries: the array forms of the commands that take
// a count and then point numbers, and small helpers over point records.
#ifndef VX2MODEL_VX2QUERY_H
#define VX2MODEL_VX2QUERY_H

#include <cstdarg>

#include "vx2model/vx2model.h"

namespace vx2query {

// A point record seen as the three doubles it starts with.
inline const double* xyz(const vx2Point* p) { return &p->x; }
inline double* xyz(vx2Point* p) { return &p->x; }

// Reads `count` ints (at most 4) of a variadic call into v; false when the
// count is outside 1..4.
bool readints(va_list ap, int count, int* v);

vx2Simplex* find_simplex(vixmoor2& m, int k, const int* v);
// The first tetrahedron with the four numbers as corners; prints nothing.
vx2Tetrahedron* findtet(vixmoor2& m, const int* v);
vx2Simplex* create_simplex(vixmoor2& m, int count, const int* v);
vx2Sphere* create_sphere(vixmoor2& m, int count, const int* v);
int test_insphere(vixmoor2& m, int t, int count, const int* v);
void draw_simplex(vixmoor2& m, int count, const int* v);
void draw_add_simplex(vixmoor2& m, int count, const int* v);

// Looks every number up with find_pt; at the first missing one prints
// `missing` with its number (when not null) and returns false.
bool findall(vixmoor2& m, int count, const int* v, vx2Point** out, const char* missing);

// The unit normal of q0, q1, q2: ((q0 - q1) x (q0 - q2)) / |...|; false for a
// degenerate triangle, whose normal stays zero.
bool unitnormal(const double* q0, const double* q1, const double* q2, double* n);

// The rotations that carry a direction d onto the positive z axis: first
// about y by theta1, then about x by theta2. A component below eps times
// the length of d leaves its angle at 0, so a null direction gives the
// identity and every scale turns alike.
struct Frame {
  Frame(const double* d, double eps);
  // R2 R1 v: world direction to local.
  void tolocal(const double* v, double* out) const;
  // R1^-1 R2^-1 v: local to world direction.
  void toworld(const double* v, double* out) const;
  double c1, s1, c2, s2;
};

}  // namespace vx2query

#endif
