// The edge-length criterion and its Lua size function.
#include "gridgen/simplexref.h"

#include <cmath>

#include "ldf/ldfmain.h"
#include "luacxx/luacxxu.h"
#include "stdcxx/error.h"

// Judges a simplex by its longest edge against a size that a Lua function gives for the centroid.
// unsuitable() averages the corners and asks maxlength(), which calls the named function. Both
// share `failure`: the first failed call fills it, and from then on neither calls Lua until
// ggRunWithCriterion() clears it for another run.
int ggEdgeRef::unsuitable(int dim, double** corners, double* lengths, double /*measure*/) {
  if (!failure.empty()) return 0;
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
  // No edge exceeds infinity, so the simplex whose call fails is left unrefined too.
  double const none = HUGE_VAL;
  if (!failure.empty()) return none;
  int const top = lua_gettop(lstate);
  lua_getglobal(lstate, funcname.c_str());
  for (int i = 0; i < dim; ++i) lua_pushnumber(lstate, x[i]);
  std::string at = "(";
  for (int i = 0; i < dim; ++i) at += (i ? ", " : "") + std::to_string(x[i]);
  at += ")";
  // The protected call turns a Lua error into a value on the stack, which need not be a string.
  if (lua_pcall(lstate, dim, 1, 0) != 0) {
    char const* e = lua_tostring(lstate, -1);
    failure = "size function " + funcname + " failed at " + at + ": " + (e ? e : "(no message)");
    lua_settop(lstate, top);
    return none;
  }
  // The type is tested because lua_tonumber would also convert a numeric string.
  double const h = lua_type(lstate, -1) == LUA_TNUMBER ? lua_tonumber(lstate, -1) : 0.0;
  if (!(lua_type(lstate, -1) == LUA_TNUMBER && h > 0 && std::isfinite(h))) {
    char const* v = lua_type(lstate, -1) == LUA_TNUMBER || lua_type(lstate, -1) == LUA_TSTRING
                        ? lua_tostring(lstate, -1)
                        : luaL_typename(lstate, -1);
    // The text is copied before the stack is reset, since v may point into the value being popped.
    failure = "size function " + funcname + " gave " + (v ? v : "nothing") + " at " + at +
              ", not a positive number";
    lua_settop(lstate, top);
    return none;
  }
  lua_settop(lstate, top);
  return h;
}

void ggReportCriterionFailure(ggSimplexRef const& ref) {
  ErrorMsg("gridio", ErrorRaising(), "%s", ref.failure.c_str());
}

Ptr<ggEdgeRef> ggLuaEdgeRefCreate(const char* name) {
  ggLuaEdgeRef* ref = new ggLuaEdgeRef;
  ref->funcname = name;
  ref->lstate = ldf_lua_state();
  if (!ref->lstate) ref->lstate = luacxx_lua_state(true);
  return Ptr<ggEdgeRef>(ref);
}
