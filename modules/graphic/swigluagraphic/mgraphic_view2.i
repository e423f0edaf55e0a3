// The view state, viewer creation and settings, the loop and the registry
// as scripts see them.
%{
#include "skorvat2/glv2create.h"
#include "skorvat2/glv2loop.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2settings.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/gtoolboxusermenu.h"
%}

MGRAPHIC_FAILURES_AS_LUA_ERRORS

// View state.
bool glv2SetStateFile(const char* name);
void glv2ReadStateFile(bool read);
void glv2SecureCheck(bool check);
void glv2LoadState(const char* name);
void glv2SaveState(const char* name);

// Settings: a boolean value takes the boolean form, a number the number form.
void glv2SetState(Ptr<GLViewer2> viewer, const char* key, bool value);
void glv2SetState(Ptr<GLViewer2> viewer, const char* key, double value);
bool glv2StateVariableNil(Ptr<GLViewer2> viewer, const char* key);

// Creation: 1 to 4, 3 to 6 or 5 to 8 arguments.
Ptr<GLViewer2> glv2Create(const char* title, bool offline = false, bool visible = true,
                          const char* id = 0);
Ptr<GLViewer2> glv2Create(int x, int y, const char* title, bool offline = false,
                          bool visible = true, const char* id = 0);
Ptr<GLViewer2> glv2Create(int x, int y, int w, int h, const char* title, bool offline = false,
                          bool visible = true, const char* id = 0);
void glv2SetTitle(Ptr<GLViewer2> viewer, const char* title);

// Loop.
void glv2Update();
void glv2Interact();
void glv2Run();
void glv2WithInteract(bool on);
bool glv2WithInteract();
void glv2ProgramExitListen(bool listen);
bool glv2ProgramExit();

// Registry and user menu.
bool glv2IsVisible(Ptr<GLViewer2> viewer);
void glv2DumpRequest(Ptr<GLViewer2> viewer);
void glv2MenuViewerManager(Ptr<GLViewer2> viewer, char const* path, char const* label,
                           int shortcut = 0);

%exception;
