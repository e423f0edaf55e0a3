// The take-back of a start-up macro (see glv2takeback.h).
#include "skorvat2/glv2takeback.h"

#include "luacxx/luacxxp.h"
#include "luacxx/luadata.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/glv2viewer.h"
#include "wincxx/wwindow.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

std::string state_text() {
  std::ostringstream text;
  LuaStateDump(*ini()->pstate(), text);
  return text.str();
}

// The windows of the viewers themselves stay, however they were remade.
bool viewer_window(Fl_Window* w) {
  glv2ViewerRegis* r = view2_module().regis.get();
  if (!r)
    return false;
  for (auto const& e : r->entries)
    if (e->v)
      for (wWindow* own : {e->v->main_window.get(), e->v->tools_window.get(), e->v->menu_window.get(),
                           e->v->gl_frame_window.get()})
        if (own && own == w)
          return true;
  return false;
}

// The globals the state file never holds are no settings.
bool setting(lua_State* L, int key, int value) {
  if (lua_type(L, key) != LUA_TSTRING)
    return lua_type(L, value) != LUA_TFUNCTION;
  const char* k = lua_tostring(L, key);
  for (const char* kept : {"_G", "_LOADED", "_VERSION", "coroutine"})
    if (std::strcmp(k, kept) == 0)
      return false;
  int const t = lua_type(L, value);
  return t == LUA_TBOOLEAN || t == LUA_TNUMBER || t == LUA_TSTRING || t == LUA_TTABLE;
}

// Removes every setting of L; what the noted text holds comes back after.
void clear_settings(lua_State* L) {
  std::vector<int> keys;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX)) {
    if (setting(L, -2, -1)) {
      lua_pushvalue(L, -2);
      keys.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    lua_pop(L, 1);
  }
  for (int ref : keys) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnil(L);
    lua_rawset(L, LUA_GLOBALSINDEX);
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
  }
}

}  // namespace

glv2TakeBack::glv2TakeBack() : state(state_text()) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    shown.push_back(w);
}

void glv2TakeBack::shut_new_windows() {
  std::vector<wWindow*> opened;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (std::find(shown.begin(), shown.end(), w) == shown.end() && !viewer_window(w))
      if (wWindow* ww = dynamic_cast<wWindow*>(w))
        opened.push_back(ww);
  for (wWindow* w : opened)
    w->do_shut();
  // A shut dialog goes at the next event round, and its widgets write what
  // they show as they go: before the state is put back, not after.
  if (!opened.empty())
    Fl::wait(0);
}

// Nothing changes when the state is as it was, so a macro that changed
// nothing costs no refresh.
bool glv2TakeBack::put_state_back() {
  if (state_text() == state)
    return false;
  LuaDataChunk data;
  if (!data.run_text(state, "=the view state before the start-up macro"))
    return false;
  lua_State* L = ini()->pstate()->L();
  clear_settings(L);
  data.copy_globals(L);
  return true;
}

void glv2TakeBack::restore(bool refresh) {
  if (done)
    return;
  done = true;
  shut_new_windows();
  journal.undo(refresh);
  if (put_state_back() && refresh)
    if (glv2ViewerRegis* r = view2_module().regis.get())
      r->refresh();
}
