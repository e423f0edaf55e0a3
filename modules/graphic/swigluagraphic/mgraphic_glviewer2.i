// Viewers and draw hooks as scripts see them. Scripts get viewers from the
// viewer creation functions; a viewer made from Lua is refused, and calls
// on an empty pointer raise a Lua error instead of reaching no object.
%{
#include <stdexcept>

#include "skorvat2/glviewer2.h"
#include "swigluagraphic/mgraphic_glviewer2.h"

namespace {
template <class T>
T* mgraphic_present(T* p, const char* what) {
  if (!p)
    throw std::invalid_argument(std::string(what) + ": empty pointer");
  return p;
}
}  // namespace
%}

%import "ptr.i"
%import "mbase_luaobj.i"

MGRAPHIC_FAILURES_AS_LUA_ERRORS

// A draw stage is one of the enumerators.
%typemap(in, checkfn="lua_isnumber") glv2GlSignal %{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!(vx_n >= glv2_gl_null && vx_n <= glv2_gl_dump) || !swigext_whole(vx_n)) {
      lua_pushfstring(L, "%s: argument %d is no draw stage (glv2_gl_null to glv2_gl_dump)",
                      "$symname", $argnum);
      SWIG_fail;
    }
    $1 = (glv2GlSignal)(int)vx_n;
  } %}

enum glv2GlSignal {
  glv2_gl_null = 0,
  glv2_gl_camera = 1,
  glv2_gl_camera_post = 2,
  glv2_gl_unit = 3,
  glv2_gl_pre_draw = 4,
  glv2_gl_signal = 5,
  glv2_gl_nodisp = 6,
  glv2_gl_post_draw = 7,
  glv2_gl_post_ortho = 8,
  glv2_gl_legend = 9,
  glv2_gl_dump = 10
};

// ---------------------------------------------------------------- viewers

// The viewer's GL window: its handle keeps the viewer alive.
%typemap(out) wGlWindow* w_gl %{
  SWIG_NewPointerObj(L, (void*)$1, $descriptor, 0);
  swigext_hold_owner(L, arg1);
  SWIG_arg++;
%}

class GLViewer2 {
 public:
  ~GLViewer2();
};

%extend GLViewer2 {
  GLViewer2() {
    throw std::invalid_argument(
        "GLViewer2: a viewer needs a settings table; make it with the viewer creation functions");
  }
  void refresh() { mgraphic_present($self, "GLViewer2")->refresh(); }
  void resize_gl(int w, int h) { mgraphic_present($self, "GLViewer2")->resize_gl(w, h); }
  void write_winpos() { mgraphic_present($self, "GLViewer2")->write_winpos(); }
  void redraw_wait() { mgraphic_present($self, "GLViewer2")->redraw_wait(); }
  void gl_redraw() { mgraphic_present($self, "GLViewer2")->gl_redraw(); }
  %immutable;
  wGlWindow* w_gl;
  %mutable;
}
// Extended members reached through the counted pointer need accessors of
// the pointer's own (named as the binding generator calls them).
%{
wGlWindow* GLViewer2_w_gl_get(GLViewer2* v) { return mgraphic_present(v, "GLViewer2")->w_gl.get(); }
wGlWindow* Ptr_Sl_GLViewer2_Sg__w_gl_get(Ptr<GLViewer2>* p) { return GLViewer2_w_gl_get(p->get()); }
%}

%ignore Ptr<GLViewer2>::Ptr();
%template(PtrGLViewer2) Ptr<GLViewer2>;

// ---------------------------------------------------------------- draw hooks

class glv2DrawEntry {
 public:
  glv2DrawEntry(glv2GlSignal stage);
  virtual ~glv2DrawEntry();
};

// The hook's signal reads as a counted copy of its pointer (below).
PTR_MEMBER_COPY(LuaSignal, sig_gl_draw)
class glv2DrawLua : public glv2DrawEntry {
 public:
  glv2DrawLua(glv2GlSignal stage);
  ~glv2DrawLua();
};

// The script's signal is read and replaced like a member; replacing it by
// nil empties it. Reading gives a counted copy of the pointer: the signal
// stays for as long as the script holds it, the hook gone or not.
%extend glv2DrawLua {
  Ptr<LuaSignal> sig_gl_draw;
}
%{
Ptr<LuaSignal>* glv2DrawLua_sig_gl_draw_get(glv2DrawLua* h) {
  return &mgraphic_present(h, "glv2DrawLua")->sig_gl_draw;
}
void glv2DrawLua_sig_gl_draw_set(glv2DrawLua* h, Ptr<LuaSignal>* s) {
  mgraphic_present(h, "glv2DrawLua")->sig_gl_draw = s ? *s : Ptr<LuaSignal>();
}
Ptr<LuaSignal>* Ptr_Sl_glv2DrawLua_Sg__sig_gl_draw_get(Ptr<glv2DrawLua>* p) {
  return glv2DrawLua_sig_gl_draw_get(p->get());
}
void Ptr_Sl_glv2DrawLua_Sg__sig_gl_draw_set(Ptr<glv2DrawLua>* p, Ptr<LuaSignal>* s) {
  glv2DrawLua_sig_gl_draw_set(p->get(), s);
}
%}

%template(Ptrglv2DrawEntry) Ptr<glv2DrawEntry>;
%template(Ptrglv2DrawLua) Ptr<glv2DrawLua>;

Ptr<glv2DrawEntry> glv2DrawLuaCreate(glv2GlSignal stage);
void glv2DrawEntryAppend(Ptr<GLViewer2> const& viewer, Ptr<glv2DrawEntry> const& hook);

%inline %{
Ptr<glv2DrawLua> PtrCast_glv2DrawLua_glv2DrawEntry(Ptr<glv2DrawEntry> const& h) {
  return PtrCast<glv2DrawLua>(h);
}
Ptr<glv2DrawEntry> PtrCast_glv2DrawEntry_glv2DrawLua(Ptr<glv2DrawLua> const& h) {
  return Ptr<glv2DrawEntry>(h);
}
%}

%{
void mgraphic_push_viewer(lua_State* L, Ptr<GLViewer2> const& v) {
  SWIG_NewPointerObj(L, new Ptr<GLViewer2>(v), SWIGTYPE_p_PtrT_GLViewer2_t, 1);
}
%}

%exception;
