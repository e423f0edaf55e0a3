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
  // Why the criterion could not answer (a size function that failed or
  // gave no positive size); empty while it answers. Once set, every simplex
  // is suitable, so the mesher ends soon, and the driver drops its result.
  std::string failure;
};

// Runs `run` with `ref` cleared of an earlier failure; false, after the
// report (module "gridio", raised to a calling script, else non-fatal),
// when the criterion failed during the run.
template <class Run>
bool ggRunWithCriterion(ggSimplexRef* ref, Run run);
void ggReportCriterionFailure(ggSimplexRef const& ref);

template <class Run>
bool ggRunWithCriterion(ggSimplexRef* ref, Run run) {
  if (ref) ref->failure.clear();
  run();
  if (!ref || ref->failure.empty()) return true;
  ggReportCriterionFailure(*ref);
  return false;
}

// A driver's slot for the criterion of the running generation, set for one
// run. What the slot held before comes back at the end: a criterion may
// start a generation of its own (a size function that meshes), and the
// outer run must keep asking its own criterion after that inner run.
class ggSimplexRefSlot {
 public:
  ggSimplexRefSlot(ggSimplexRef*& slot, ggSimplexRef* ref) : slot_(slot), previous_(slot) { slot_ = ref; }
  ~ggSimplexRefSlot() { slot_ = previous_; }
  ggSimplexRefSlot(ggSimplexRefSlot const&) = delete;
  ggSimplexRefSlot& operator=(ggSimplexRefSlot const&) = delete;

 private:
  ggSimplexRef*& slot_;
  ggSimplexRef* previous_;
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
  // The function's result; the stack is left as found. A function that
  // raises an error, or gives no positive finite number, sets `failure`
  // (naming the function) and answers with no bound.
  double maxlength(int dim, double* x) override;
};

// A Lua size function in the script state, or the process-wide interpreter
// (created when there is none yet).
Ptr<ggEdgeRef> ggLuaEdgeRefCreate(const char* name);

#endif
