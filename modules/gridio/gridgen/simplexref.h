// Refinement criteria: objects the meshers call back, through the drivers'
// test functions, to ask whether one triangle or tetrahedron is too large.
#ifndef GRIDGEN_SIMPLEXREF_H
#define GRIDGEN_SIMPLEXREF_H

#include <string>

#include "stdcxx/ptr.h"

struct lua_State;

class ggSimplexRef {
 public:
  virtual ~ggSimplexRef() {}
  // Nonzero when the simplex must be refined. `corners` holds dim+1 corner
  // pointers, `lengths` the edge lengths the mesher hands over, `measure`
  // the area (2-D) or volume (3-D).
  virtual int unsuitable(int dim, double** corners, double* lengths, double measure) = 0;
};

// An edge-length test against a size function of the position.
class ggEdgeRef : public ggSimplexRef {
 public:
  int nedges[4] = {0, 1, 3, 6};  // edges of a simplex, by dimension
  ~ggEdgeRef() override {}
  // 1 when the longest edge exceeds maxlength at the centroid (strictly).
  int unsuitable(int dim, double** corners, double* lengths, double measure) override;
  virtual double maxlength(int dim, double* x) = 0;
};

// The size function is a global Lua function f(x, y[, z]), looked up by name
// at every call. The name may be of any length.
class ggLuaEdgeRef : public ggEdgeRef {
 public:
  std::string funcname;
  lua_State* lstate = nullptr;
  ~ggLuaEdgeRef() override {}
  // The function's result, 0 when it is no number; the stack is left as found.
  double maxlength(int dim, double* x) override;
};

// A Lua size function in the script state, or the process-wide interpreter
// (created when there is none yet).
Ptr<ggEdgeRef> ggLuaEdgeRefCreate(const char* name);

#endif
