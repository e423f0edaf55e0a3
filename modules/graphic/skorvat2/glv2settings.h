// Viewer settings: the defaults every viewer's table gets, and the typed
// setting, defaulting and testing of single keys by scripts and code.
#pragma once

#include "skorvat2/glv2viewer.h"

#include <string>

void view_set_gui_defaults(LuaObjRef const& settings);

void glv2SetState(Ptr<GLViewer2> viewer, const char* key, std::string value);
void glv2SetState(Ptr<GLViewer2> viewer, const char* key, double value);
void glv2SetState(Ptr<GLViewer2> viewer, const char* key, int value);
void glv2SetState(Ptr<GLViewer2> viewer, const char* key, bool value);
void glv2SetStateDefault(Ptr<GLViewer2> viewer, const char* key, std::string value);
void glv2SetStateDefault(Ptr<GLViewer2> viewer, const char* key, double value);
void glv2SetStateDefault(Ptr<GLViewer2> viewer, const char* key, int value);
void glv2SetStateDefault(Ptr<GLViewer2> viewer, const char* key, bool value);
bool glv2StateVariableNil(Ptr<GLViewer2> viewer, const char* key);
