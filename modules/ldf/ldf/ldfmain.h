// The ldf interpreter: the command-line front end ldf_main, the break-in
// prompt, and the error handler that adds the running ldf state's Lua call
// stack to every report.
#pragma once

#include "lua.hpp"
#include "stdcxx/error.h"

// The state of a running ldf_readstring, else the front end's state (null
// unless the front end runs).
lua_State* ldf_lua_state();

// Runs scripts and ldf files from a command line (options as in the usage
// text), then the prompt when asked. 0 on success, 1 on failure.
int ldf_main(int argc, char const** argv, char const* prompt, void (*start)(lua_State*),
             void (*run)(lua_State*), char const* version);

// A prompt for debugging from program code; object becomes the global
// "this" while it runs.
void ldf_break(char* prompt, void* object, char const* type);

// Runs the prompt; with the prompt "interrupt>" under the break-in banner.
void ldf_interrupt(char const* prompt);

class LdfErrorHandlerStdout : public ErrorHandler<LdfErrorHandlerStdout> {
 public:
  LdfErrorHandlerStdout();
  void on_handler(ErrorMsg& report);
};

extern Ptr<LdfErrorHandlerStdout> ldf_error_stdout;
