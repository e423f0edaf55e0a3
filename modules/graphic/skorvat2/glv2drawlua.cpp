// Script hooks: the Lua-side signal emitted at the hook's stage.
#include "skorvat2/glv2drawlua.h"

glv2DrawLua::glv2DrawLua(glv2GlSignal s) : glv2DrawEntry(s), sig_gl_draw(new LuaSignal) {}

glv2DrawLua::~glv2DrawLua() { sig_gl_draw = Ptr<LuaSignal>(); }

// Handlers receive the process interpreter's global "_glv2DrawLua_nix"
// (nil unless a script set it).
void glv2DrawLua::on_gldraw() {
  if (!sig_gl_draw) {
    ErrorCallStack context("glv2DrawLua::on_gldraw()");
    ErrorMsg("skorvat2", "don't remove glv2DrawLua::sig_gl_draw", true);
    return;
  }
  lua_State* L = luacxx_lua_state(false);
  if (!L) {
    (*sig_gl_draw)(LuaObjRef());
    return;
  }
  LuaState state(L);
  LuaObj nix(&state, "_glv2DrawLua_nix");
  (*sig_gl_draw)(LuaObjRef(nix));
}

Ptr<glv2DrawEntry> glv2DrawLuaCreate(glv2GlSignal stage) {
  return Ptr<glv2DrawEntry>(new glv2DrawLua(stage));
}
