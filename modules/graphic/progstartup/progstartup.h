// The start-up module's entries: the start-up program dialog that runs a
// chosen Lua program, the variant that hands the chosen arguments back,
// its wait loop and the parameter layout setting.
#pragma once

#include "progstartup/errorpublishergui.h"
#include "progstartup/progparamsgui.h"
#include "progstartup/progstate.h"

#include <string>
#include <vector>

// Runs the start-up script (a file path), shows the dialog and returns once
// it has ended: true; false at once while a dialog is already open.
bool progStartup(const char* script);
// Closes an open dialog; releases the state unless a GUI publisher keeps it.
void progStartupFinish();

// Shows the dialog on the caller's tables and leaves the chosen parameter
// words in `words` (or argc/argv, element 0 the program file).
void progsParamGUI(LuaObjRef const& progs, LuaObjRef const& gui, std::vector<std::string>& words);
void progsParamGUI(LuaObjRef const& progs, LuaObjRef const& gui, int& argc, char**& argv);

// The words of a parameter line: single blanks separate them, and an empty
// word (a leading blank, two blanks in a row) ends the list.
std::vector<std::string> progsParamSplit(std::string const& line);

void progstartup_wait();

// The toolkit and error set-up both start-up entries begin with: tooltips
// after a second, and a fresh GUI error publisher.
void progstartup_gui_begin();
// Shows the dialog `g` (the module's open one) and waits while it stays
// open; a dialog without a window of its own opens its text dialog first.
void progstartup_show_and_wait(ProgParamsGUI* g);

// Sets the parameter field height and returns the derived row height.
int progParamWidgetH(int height);

// Runs the resource script `script_path` in `L` with the global `arg` set
// from the blank-separated words of `params` (passed through the global
// progstartup_arg_str, never as chunk text); `arg` is set back afterwards.
void progRunWithArgs(lua_State* L, std::string const& params, std::string const& script_path);
