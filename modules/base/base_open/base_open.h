// Opening the base module: a program calls mod_base_open first, before
// any other toolbox call. It installs the default error handler, registers
// the base module's linked-in packages ("fpu", "mathext") with the package
// loader, initialises them and prepares the parallel-task interface.
#ifndef BASE_OPEN_BASE_OPEN_H
#define BASE_OPEN_BASE_OPEN_H

// No guard against a second call: each registers the packages again.
void mod_base_open();
// Ends the parallel-task interface and closes the process-wide Lua state.
void mod_base_close();
// Always 0.
int mod_base_initialized();

#endif
