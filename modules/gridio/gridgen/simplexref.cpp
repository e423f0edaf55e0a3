// The edge-length criterion and its Lua size function.
#include "gridgen/simplexref.h"

#include "ldf/ldfmain.h"
#include "luacxx/luacxxu.h"

int ggEdgeRef::unsuitable(int dim, double** corners, double* lengths, double /*measure*/) {
  double x[3] = {0, 0, 0};
  for (int i = 0; i < dim; ++i) {
    for (int k = 0; k <= dim; ++k) x[i] += corners[k][i];
    x[i] /= dim + 1;
  }
  double emax = lengths[0];
  for (int e = 1; e < nedges[dim]; ++e)
    if (lengths[e] > emax) emax = lengths[e];
  return emax > maxlength(dim, x) ? 1 : 0;
}

double ggLuaEdgeRef::maxlength(int dim, double* x) {
  lua_getglobal(lstate, funcname.c_str());
  for (int i = 0; i < dim; ++i) lua_pushnumber(lstate, x[i]);
  lua_call(lstate, dim, 1);
  double h = lua_isnumber(lstate, -1) ? lua_tonumber(lstate, -1) : 0.0;
  lua_pop(lstate, 1);
  return h;
}

Ptr<ggEdgeRef> ggLuaEdgeRefCreate(const char* name) {
  ggLuaEdgeRef* ref = new ggLuaEdgeRef;
  ref->funcname = name;
  ref->lstate = ldf_lua_state();
  if (!ref->lstate) ref->lstate = luacxx_lua_state(true);
  return Ptr<ggEdgeRef>(ref);
}
