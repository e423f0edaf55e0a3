// The view state: one persistent Lua state holding every viewer's settings,
// the choice of its file, the guard against an unclean previous exit, and
// whole view states saved to and loaded from ".glv2" files.
#pragma once

#include "luacxx/luacxxp.h"

#include <string>

// The view state; created on first use for the bare default name, never
// read here (the first access to its Lua state reads the file).
Ptr<LuaStatePersistent> ini();

void glv2ReadStateFile(bool read);
void glv2SecureCheck(bool check);
// False once the view state is loaded; the name is remembered in any case.
bool glv2SetStateFile(const char* name);
std::string const& glv2LastStateFile();
// The default file in the preference directory, unless a file was chosen.
void glv2DefaultStateFile();
void secure_state(LuaStatePersistent& state);

void state_save_now();
void glv2SaveState(const char* name);
void glv2LoadState(const char* name);
void glv2LoadState_(std::string name);
void glv2ClearState();
// The ".glv2" rule: a name holding ".glv2" anywhere is kept as it is.
std::string glv2StateFileName(std::string const& name);

// The message of the unclean-exit question for the file `fname`.
std::string glv2UncleanExitMessage(std::string const& fname);

extern const char* const glv2_default_state_file;
