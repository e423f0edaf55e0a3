// The table of named packages: parts linked into the program ("static"),
// shared libraries loaded at run time as "<name>.so" (initialised by their
// function "ld_init_<name>" and finished by "ld_exit_<name>"), and packages
// that a registered bridge function brings in. Messages go to the channels
// "loader", "loader-debug", "loader-error" and "loader-warning".
//
// Names that do not fit the table (63 characters), or whose hook symbols
// would not fit the loader's buffers, are refused, never cut.
#ifndef STDSYS_LOADER_H
#define STDSYS_LOADER_H

enum { LD_TABLESIZE = 256, LD_NAMELENGTH = 64 };
enum { LD_NOT_LOADED = 0, LD_STATIC = 1, LD_DYNAMIC = 2 };

struct ModuleTableEntry {
  char name[LD_NAMELENGTH];  // empty marks a free entry
  int status;                // LD_NOT_LOADED, LD_STATIC or LD_DYNAMIC
  void* handle;              // the dynamic loader's handle; null otherwise
  int (*bridge)();           // loads the package another way; returns the new status
};

// Entry 0 holds no package: a full table falls back to it, and no lookup
// ever finds it.
extern ModuleTableEntry ModuleTable[LD_TABLESIZE];
// The channel "loader-debug"; VANDOK_LOADER_DEBUG gives its first value.
extern int ldDebug;

extern "C" int ld_init_loader();
int ld_register_static(const char* name);
ModuleTableEntry* ldRegisterBridge(const char* name, int (*bridge)());
// 0 only when a library's initialisation ran and returned non-zero; 1 in
// every other case, failure included: the outcome is the entry's status
// (ldIsDynamic) and the messages, not this result.
int ldLoadPackage(const char* name);
int ldUnloadPackage(const char* name);
// A symbol of a package loaded from a library; null otherwise.
void* ldGetSymbol(const char* package, const char* symbol);
bool ldIsDynamic(const char* name);
void ldPrintStatus();

// Closes every library and empties the table (tests only).
void ldReset();

#endif
