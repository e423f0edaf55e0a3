// Prints the GL window's geometry at work: the ordered section of the unit
// box, the default camera volume, the eye angles of a three-view ring, a
// rotation done by a Lua script through the graphic binding, and a vector
// setting repaired by its reader. CTest compares the output with a file.
#include <cmath>
#include <cstdio>

#include "luacxx/luacxx.h"
#include "wincxx/wglpolygon.h"
#include "wincxx/wglreadval.h"
#include "wincxx/wglscene.h"

extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

// Six decimals, with no "-0.000000" for values that round to zero.
double tidy(double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; }

void print_vector(const char* what, wGlVector3 const& v) {
  std::printf("%s (%.6f, %.6f, %.6f)\n", what, tidy(v.x), tidy(v.y), tidy(v.z));
}

void section() {
  double pts[6][3];
  wGlVector3 n(1, 1, 1);
  int count = wCutCube(n, wGlVector3(0.5, 0.5, 0.5), wGlVector3(0, 0, 0), wGlVector3(1, 1, 1), pts);
  int order[6];
  wGlPolygonSortByProjCut(n, pts, count, order, 1e-10 * std::sqrt(3.0));
  std::printf("section of the unit box by normal (1,1,1) through its centre: %d points\n", count);
  for (int k = 0; k < count; ++k) {
    double const* p = pts[order[k]];
    std::printf("  %d: (%.6f, %.6f, %.6f)\n", order[k], tidy(p[0]), tidy(p[1]), tidy(p[2]));
  }
}

void camera() {
  wGlCamera c(1);
  c.calc_scene(1, false, 1029);
  std::printf("default camera: left %.9f right %.9f bottom %.9f top %.9f near %g far %g\n",
              c.left, c.right, c.bottom, c.top, c.near_, c.far_);
  std::printf("  top = tan(25 deg) * 0.1: %s\n",
              std::fabs(c.top - std::tan(25 * 0.0174532925) * 0.1) < 1e-15 ? "yes" : "no");
  print_vector("  eye", c.eye);
  print_vector("  center", c.center);
  c.view_n = 3;
  std::printf("view count 3, camera_pos_angle 50:\n");
  for (int k = 0; k < 4; ++k) {
    c.calc_scene(1, false, 1029);
    double a = std::atan2(-c.eye.z, -c.eye.x) * 180 / 3.14159265358979323846;
    if (a < 0)
      a += 360;
    std::printf("  view %d: eye angle %.6f\n", c.multiview_i(), a);
  }
}

int lua_rotation() {
  LuaState L;
  L.luaopen();
  luaopen_mgraphic(L.L());
  L.Do(R"(
    local m = mgraphic.wGlMatrix4()
    m:rotz(math.pi / 2)
    local v = m:mult(mgraphic.wGlVector3(1, 0, 0))
    lua_x, lua_y, lua_z = v[0], v[1], v[2]
  )");
  wGlVector3 v;
  if (!LuaObjGet(v.x, L["lua_x"]) || !LuaObjGet(v.y, L["lua_y"]) || !LuaObjGet(v.z, L["lua_z"])) {
    std::printf("Lua rotation failed\n");
    return 1;
  }
  print_vector("Lua: wGlMatrix4():rotz(pi/2):mult((1, 0, 0)) =", v);
  return 0;
}

void repair() {
  LuaState L;
  L.luaopen();
  L.Do("s = {v = {1, 2}}");
  wGlVector3 v(7, 8, 9);
  bool ok = readvalobj(v, L["s"]["v"], true);
  L.Do("r = '{' .. table.concat(s.v, ', ') .. '}'");
  std::string text;
  LuaObjGet(text, L["r"]);
  std::printf("readvalobj of {1, 2} into (7, 8, 9): %s, setting now %s\n", ok ? "true" : "false",
              text.c_str());
}

}  // namespace

int main() {
  section();
  camera();
  int rc = lua_rotation();
  repair();
  return rc;
}
