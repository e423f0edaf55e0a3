// The script hook: at its stage it emits a Lua-side signal to which scripts
// connect their drawing functions.
#pragma once

#include "luacxx/luacxx.h"
#include "skorvat2/glv2drawentry.h"

class glv2DrawLua : public glv2DrawEntry {
public:
  explicit glv2DrawLua(glv2GlSignal stage);
  void on_gldraw() override;
  ~glv2DrawLua() override;

  Ptr<LuaSignal> sig_gl_draw;
};

// A new script hook, owned by the returned pointer.
Ptr<glv2DrawEntry> glv2DrawLuaCreate(glv2GlSignal stage);
