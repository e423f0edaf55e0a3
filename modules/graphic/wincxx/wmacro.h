// The macro recorder's registration interface as the widget layer uses it.
//
// Stand-in until the script layer's macro recorder is part of the tree:
// registration is inactive (nothing is recorded), while the key prefix and
// the level stack behave as the recorder's do, so that widgets build and
// restore their keys already. Replace this file by the recorder's header.
#pragma once

#include "luacxx/luacxx.h"
#include "stdcxx/sig.h"

#include <string>

void macro_register(LuaObjRef const& ref, const char* key);
void macro_register(Signal const& s, const char* key);
void macro_register(Signal2<double, double> const& s, const char* key);
void macro_level_push(const char* name);
void macro_level_pop();
std::string macro_level();
std::string macro_level_prefix();
void macro_level_prefix(const char* prefix);
