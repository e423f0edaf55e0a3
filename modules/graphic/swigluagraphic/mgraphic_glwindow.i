// The first-generation GL window as scripts see it: the interface class
// glWindow (its drawobject can be overridden in Lua), its pointer class and
// the glw commands.
%{
#include "skorvat/glw.h"
%}

%import "ptr.i"
%include "swigext_virtual.i"

SWIGEXT_VIRTUAL(mgraphic, glWindow, drawobject)

MGRAPHIC_FAILURES_AS_LUA_ERRORS

class glWindow {
 public:
  glWindow();
  virtual ~glWindow();
  virtual void drawobject();
  int width;
  int height;
};

// An empty pointer can be made (new_PtrglWindow); its commands refuse it.
%template(PtrglWindow) Ptr<glWindow>;

Ptr<glWindow> glwCreate(int x, int y, int w, int h, const char* title);
void glwRefresh(Ptr<glWindow> w);
void glwInteract(int block);
int glwInteractive();
void glwToggleInteractive();

%exception;
