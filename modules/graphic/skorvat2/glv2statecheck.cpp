// The typed values of the viewers' settings as a state file brings them: each
// is held to what its dialog takes, so that no stored value can stop a start.
#include "skorvat2/glv2statecheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lua.hpp"
#include "luacxx/luacxxp.h"
#include "wincxx/wtoolkittables.h"

namespace {

enum Kind { FLAG, NUMBER, WHOLE, POINT };

// One typed value below a viewer's table: the path (a "#n" part is list
// entry n), its kind, its range and the value used instead of one outside it.
struct Rule {
  const char* path;
  Kind kind;
  double lo, hi;
  double fallback;  // a flag: 0 or 1
};

const double big = 1e300;  // a finite number, the only demand on it

// The window places of every dialog are checked by the place rules below.
const Rule rules[] = {
    {"win_gl_status.gl_font_title.#2", WHOLE, 1, wFontSizeLimit - 1, 14},
    {"win_gl_status.gl_font_object.#2", WHOLE, 1, wFontSizeLimit - 1, 14},
    {"win_gl_status.clear_color.#1", NUMBER, 0, 1, 1},
    {"win_gl_status.clear_color.#2", NUMBER, 0, 1, 1},
    {"win_gl_status.clear_color.#3", NUMBER, 0, 1, 1},
    {"win_gl_status.clear_color_alpha", NUMBER, 0, 1, 1},
    {"win_gl_status.zoom_factor", NUMBER, 1e-300, big, 1},
    {"win_gl_status.sense_factor", NUMBER, 1e-300, big, 1},
    {"win_gl_status.aspxy", NUMBER, 1e-300, big, 1},
    {"win_gl_status.aspz", NUMBER, 1e-300, big, 1},
    {"win_gl_status.pers_factor", NUMBER, 1e-300, big, 2},
    {"win_gl_status.gl_legsplit", NUMBER, -big, big, 1},
    {"win_gl_status.trans_x", NUMBER, -big, big, 0},
    {"win_gl_status.trans_y", NUMBER, -big, big, 0},
    {"win_gl_status.rot_x", NUMBER, -big, big, 0},
    {"win_gl_status.rot_y", NUMBER, -big, big, 0},
    {"win_gl_status.rot_z", NUMBER, -big, big, 0},
    {"win_gl_status.vselected", FLAG, 0, 1, 1},
    {"win_gl_status.display_list", FLAG, 0, 1, 1},
    {"win_gl_status.stereo", FLAG, 0, 1, 0},
    {"win_gl_status.gl_hide_title", FLAG, 0, 1, 0},
    {"win_gl_status.gl_line_smooth", FLAG, 0, 1, 0},
    {"win_gl_status.legend_freeze", FLAG, 0, 1, 0},
    {"shrink", FLAG, 0, 1, 1},
    {"show_boundary", FLAG, 0, 1, 1},
    {"show_interior", FLAG, 0, 1, 1},
    {"plane_cut", FLAG, 0, 1, 1},
    {"light.diffusive", FLAG, 0, 1, 1},
    {"light.light_on", FLAG, 0, 1, 1},
    {"light.specular", FLAG, 0, 1, 1},
    {"light.light_z", NUMBER, -big, big, -22},
    {"light.distance", NUMBER, -big, big, 4.3357664233577},
    {"light.intensity", NUMBER, -big, big, 0.47496350364964},
    {"state_freeze.plane", FLAG, 0, 1, 0},
    {"state_freeze.legend", FLAG, 0, 1, 0},
    {"state_freeze.light", FLAG, 0, 1, 0},
    {"state_freeze.raster", FLAG, 0, 1, 0},
    {"state_freeze.roi", FLAG, 0, 1, 0},
    {"state_freeze.arrow", FLAG, 0, 1, 0},
    {"hide_box", FLAG, 0, 1, 0},
    {"hide_legend", FLAG, 0, 1, 0},
    {"frame.hide_tics", FLAG, 0, 1, 0},
    {"frame.hide_labels", FLAG, 0, 1, 0},
    {"plane.gui.view", FLAG, 0, 1, 0},
    // The sensitivity dialog's sliders.
    {"sense.sense_drag", NUMBER, 0.1, 5, 1},
    {"sense.sense_wheel", NUMBER, 0.1, 9, 4},
    {"sense.sense_arrows", NUMBER, 0.1, 5, 1},
    // The scene dialog: logo and room.
    {"logo.on", FLAG, 0, 1, 0},
    {"logo.ratio_fix", FLAG, 0, 1, 1},
    {"logo.w", NUMBER, -big, big, 0.3},
    {"logo.h", NUMBER, -big, big, 0.1},
    {"room.on", FLAG, 0, 1, 0},
    {"room.room_top", FLAG, 0, 1, 0},
    {"room.ground", FLAG, 0, 1, 0},
    {"room.wall", FLAG, 0, 1, 0},
    {"room.left", NUMBER, -big, big, -1.5},
    {"room.right", NUMBER, -big, big, 1.5},
    {"room.back", NUMBER, -big, big, -1},
    {"room.front", NUMBER, -big, big, 1},
    {"room.top", NUMBER, -big, big, 1},
    {"room.bottom", NUMBER, -big, big, -1},
};

// The frame's corners: a corner that is no point is dropped, and the next
// load takes the box of its object (the frame would refuse to draw).
const Rule point_rules[] = {
    {"frame.Bmin", POINT, -big, big, 0},
    {"frame.Bmax", POINT, -big, big, 0},
};

// A window's place: the display's coordinates are 16-bit. A place that does
// not fit is dropped, and the window takes its own size and place.
const Rule place_rules[] = {
    {"x", WHOLE, -32768, 32767, 0},
    {"y", WHOLE, -32768, 32767, 0},
    {"w", WHOLE, 1, 32767, 0},
    {"h", WHOLE, 1, 32767, 0},
};

bool is_place_key(std::string const& k) {
  return k.compare(0, 4, "win_") == 0 &&
         (k.compare(0, 8, "win_pos_") == 0 || (k.size() > 8 && k.compare(k.size() - 4, 4, "_pos") == 0));
}

std::string shown(lua_State* L, int pos) {
  int t = lua_type(L, pos);
  if (t == LUA_TNUMBER) return luacxx_number_literal(lua_tonumber(L, pos));
  if (t == LUA_TSTRING) {
    size_t n = 0;
    const char* s = lua_tolstring(L, pos, &n);
    return luacxx_quoted_literal(std::string(s, n));
  }
  if (t == LUA_TBOOLEAN) return lua_toboolean(L, pos) ? "true" : "false";
  return std::string("a ") + lua_typename(L, t);
}

std::string range_text(Rule const& r) {
  if (r.kind == FLAG) return "true or false";
  if (r.kind == POINT) return "three finite numbers";
  if (r.hi >= big) return r.lo > 0 ? "a number above 0" : "a finite number";
  std::string kind = r.kind == WHOLE ? "a whole number" : "a number";
  return kind + " from " + luacxx_number_literal(r.lo) + " to " + luacxx_number_literal(r.hi);
}

// Whether the value at the top of the stack is a list of three finite numbers.
bool is_point(lua_State* L) {
  if (!lua_istable(L, -1)) return false;
  bool ok = true;
  for (int i = 1; i <= 3 && ok; ++i) {
    lua_rawgeti(L, -1, i);
    ok = lua_type(L, -1) == LUA_TNUMBER && std::isfinite(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  return ok;
}

// The value at the top of the stack against the rule (numeric strings
// count as numbers, as the settings readers take them).
bool fits(lua_State* L, Rule const& r) {
  if (r.kind == FLAG) return lua_type(L, -1) == LUA_TBOOLEAN;
  if (r.kind == POINT) return is_point(L);
  if (!lua_isnumber(L, -1)) return false;
  double d = lua_tonumber(L, -1);
  if (!std::isfinite(d) || d < r.lo || d > r.hi) return false;
  return r.kind != WHOLE || d == std::floor(d);
}

// Pushes the table the path's parts before the last lead to (nil when one
// is missing); `last` gets the last part.
void push_parent(lua_State* L, int table, std::string const& path, std::string& last) {
  lua_pushvalue(L, table);
  size_t from = 0;
  for (;;) {
    size_t dot = path.find('.', from);
    std::string part = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (dot == std::string::npos) {
      last = part;
      return;
    }
    if (!lua_istable(L, -1)) return;
    if (part[0] == '#') lua_rawgeti(L, -1, atoi(part.c_str() + 1));
    else lua_getfield(L, -1, part.c_str());
    lua_remove(L, -2);
    from = dot + 1;
  }
}

void push_key(lua_State* L, std::string const& part) {
  if (part[0] == '#') lua_pushnumber(L, atoi(part.c_str() + 1));
  else lua_pushstring(L, part.c_str());
}

// Checks one rule below the table at `table`; a value that does not fit is
// replaced (or, without a fallback, removed) and said once.
void check(lua_State* L, int table, std::string const& owner, Rule const& r, bool drop, std::string const& file) {
  std::string last;
  push_parent(L, table, r.path, last);
  if (lua_istable(L, -1)) {
    int parent = lua_gettop(L);
    push_key(L, last);
    lua_rawget(L, parent);
    if (!lua_isnil(L, -1) && !fits(L, r)) {
      std::string key = owner + "." + r.path, value = shown(L, -1);
      push_key(L, last);
      if (drop) lua_pushnil(L);
      else if (r.kind == FLAG) lua_pushboolean(L, r.fallback != 0);
      else lua_pushnumber(L, r.fallback);
      lua_rawset(L, parent);
      std::string instead = r.kind == POINT ? "the box of the loaded file is used"
                            : drop       ? "the window takes its own place"
                                 : "the default " + (r.kind == FLAG ? std::string(r.fallback != 0 ? "true" : "false")
                                                                    : luacxx_number_literal(r.fallback)) +
                                       " is used";
      fprintf(stderr, "Settings file %s: %s = %s is not %s; %s.\n", file.c_str(), key.c_str(), value.c_str(),
              range_text(r).c_str(), instead.c_str());
      fflush(stderr);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

void check_viewer(lua_State* L, int viewer, std::string const& name, std::string const& file) {
  for (Rule const& r : rules) check(L, viewer, name, r, false, file);
  for (Rule const& r : point_rules) check(L, viewer, name, r, true, file);
  lua_pushnil(L);
  while (lua_next(L, viewer) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1) && is_place_key(lua_tostring(L, -2))) {
      std::string owner = name + "." + lua_tostring(L, -2);
      for (Rule const& r : place_rules) check(L, lua_gettop(L), owner, r, true, file);
    }
    lua_pop(L, 1);
  }
}

}  // namespace

void glv2CheckViewerValues(lua_State* L, std::string const& ident, std::string const& file) {
  int top = lua_gettop(L);
  if (!lua_checkstack(L, 20)) return;
  lua_getfield(L, LUA_GLOBALSINDEX, ident.c_str());
  if (lua_istable(L, -1)) check_viewer(L, lua_gettop(L), ident, file);
  lua_settop(L, top);
}

void glv2CheckStateValues(lua_State* L, std::string const& file) {
  int top = lua_gettop(L);
  if (!lua_checkstack(L, 20)) return;
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  int globals = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, globals) != 0) {
    // Every viewer's table has its GL window's settings.
    if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
      lua_getfield(L, -1, "win_gl_status");
      bool viewer = lua_istable(L, -1);
      lua_pop(L, 1);
      if (viewer) check_viewer(L, lua_gettop(L), lua_tostring(L, -2), file);
    }
    lua_pop(L, 1);
  }
  lua_settop(L, top);
}
