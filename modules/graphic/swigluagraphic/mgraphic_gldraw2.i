// The script's GL window as scripts see it. The
// state object `ini` is read-only: the window's viewer lives on it, and a
// replaced state would leave the viewer on a deleted one.
%{
#include <stdexcept>

#include "skorvat2/gldraw2.h"
%}

%import "ptr.i"

MGRAPHIC_FAILURES_AS_LUA_ERRORS

// The state object lives inside the window: its handle keeps the window
// alive, and is refused once the window is deleted.
%typemap(out) LuaStatePersistent* ini %{
  SWIG_NewPointerObj(L, (void*)$1, $descriptor, 0);
  swigext_hold_owner(L, arg1);
  SWIG_arg++;
%}

class GLDraw2 {
 public:
  GLDraw2();
  GLDraw2(const char* name);
  virtual ~GLDraw2();
  void open();
  virtual void draw();
  void run();
  void run(const char* name);
  %immutable;
  LuaStatePersistent* ini;
  %mutable;
};

%ignore Ptr<GLDraw2>::Ptr();
%template(PtrGLDraw2) Ptr<GLDraw2>;

%exception;
