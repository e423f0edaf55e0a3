// The package table, dynamic loading with init and exit hooks, and bridges.
#include "stdsys/loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stdsys/dprintf.h"

ModuleTableEntry ModuleTable[LD_TABLESIZE];
int ldDebug = 0;

static int initialized = 0;
static int info = 1;     // "loader"
static int error = 1;    // "loader-error"
static int warning = 1;  // "loader-warning"
static char exit_symbol[64];

// "ld_exit_" must fit the 64-character buffer of the exit symbol.
static const size_t ld_hook_prefix = 8;
static const size_t max_dynamic_name = sizeof exit_symbol - 1 - ld_hook_prefix;

extern "C" int ld_init_loader() {
  if (initialized) return 0;
  initialized = 1;
  const char* env = std::getenv("VANDOK_LOADER_DEBUG");
  ldDebug = env ? std::atoi(env) : 0;
  dbgRegister("loader", &info);
  dbgRegister("loader-debug", &ldDebug);
  dbgRegister("loader-error", &error);
  dbgRegister("loader-warning", &warning);
  for (int i = 1; i < LD_TABLESIZE; ++i) ModuleTable[i] = ModuleTableEntry{"", 0, nullptr, nullptr};
  dbgDebug(ldDebug);
  dbgPrintf0("0.44");
  return 1;
}

static ModuleTableEntry* find(const char* name) {
  for (int i = 1; i < LD_TABLESIZE; ++i)
    if (ModuleTable[i].name[0] && std::strcmp(ModuleTable[i].name, name) == 0) return &ModuleTable[i];
  return nullptr;
}

static ModuleTableEntry* first_free() {
  for (int i = 1; i < LD_TABLESIZE; ++i)
    if (!ModuleTable[i].name[0]) return &ModuleTable[i];
  return nullptr;
}

static bool fits(const char* name, size_t limit) {
  if (name && std::strlen(name) <= limit) return true;
  dbgDebug(error);
  dbgPrintf0("package name %s too long\n", name ? name : "(null)");
  return false;
}

static void set_name(ModuleTableEntry* e, const char* name) {
  std::snprintf(e->name, sizeof e->name, "%s", name);
}

int ld_register_static(const char* name) {
  if (!fits(name, LD_NAMELENGTH - 1)) return 0;
  ModuleTableEntry* e = first_free();
  if (e) {  // a full table only prints the notice
    *e = ModuleTableEntry{"", LD_STATIC, nullptr, nullptr};
    set_name(e, name);
  }
  dbgDebug(ldDebug);
  dbgPrintf0("package %s statically loaded\n", name);
  return 1;
}

ModuleTableEntry* ldRegisterBridge(const char* name, int (*bridge)()) {
  if (!fits(name, LD_NAMELENGTH - 1)) return nullptr;
  ModuleTableEntry* e = first_free();
  if (!e) e = &ModuleTable[0];
  *e = ModuleTableEntry{"", LD_NOT_LOADED, nullptr, bridge};
  set_name(e, name);
  return e;
}

static void* lookup(void* handle, const char* symbol) {
  dlerror();
  void* f = dlsym(handle, symbol);
  const char* why = dlerror();
  if (why) {
    dbgDebug(ldDebug);
    dbgPrintf0("while searching symbol %s: %s\n", symbol, why);
    return nullptr;
  }
  return f;
}

// The library's init hook; true when it ran and returned non-zero.
static bool run_init_hook(ModuleTableEntry* e, void* lib, const char* name) {
  char symbol[256];
  // Loading again takes a second reference: keep one, so that unloading
  // really lets the library go.
  if (e->handle) dlclose(e->handle);
  e->handle = lib;
  e->status = LD_DYNAMIC;
  std::snprintf(symbol, sizeof symbol, "ld_init_%s", name);
  int (*init)() = reinterpret_cast<int (*)()>(lookup(lib, symbol));
  if (!init || !init()) return false;
  dbgDebug(ldDebug);
  dbgPrintf0("package %s loaded with initialization\n", name);
  return true;
}

int ldLoadPackage(const char* name) {
  ld_init_loader();
  if (!fits(name, max_dynamic_name)) return 1;
  char file[256];
  std::snprintf(file, sizeof file, "%s.so", name);
  void* lib = dlopen(file, RTLD_LAZY);
  if (!lib) {
    dbgDebug(error);
    dbgPrintf0("while loading %s: %s\n", file, dlerror());
  }
  ModuleTableEntry* e = find(name);
  if (!e) {
    e = first_free();
    if (!e) e = &ModuleTable[0];
    set_name(e, name);
  }
  if (lib && run_init_hook(e, lib, name)) return 0;
  if (e->bridge) {
    dbgDebug(ldDebug);
    dbgPrintf0("package %s not found, trying registered bridge\n", name);
    e->status = e->bridge();
    if (e->status) {
      dbgDebug(info);
      dbgPrintf0("package %s  loaded\n", name);
      return 1;
    }
    dbgDebug(error);
    dbgPrintf0("package %s: bridge() failed\n", name);
  }
  dbgDebug(e->status ? info : error);
  dbgPrintf0(e->status ? "package %s  loaded\n" : "package %s  not loaded\n", name);
  return 1;
}

// A package without a library (static or bridged) has nothing for the
// dynamic loader to look into or close.
static bool has_library(ModuleTableEntry* e, const char* name) {
  if (e->status != LD_NOT_LOADED && e->handle) return true;
  dbgDebug(error);
  dbgPrintf0("module %s not loaded\n", name);
  return false;
}

int ldUnloadPackage(const char* name) {
  ModuleTableEntry* e = name ? find(name) : nullptr;
  if (!e || e->status == LD_NOT_LOADED) return 0;
  if (!has_library(e, name)) return 0;
  std::snprintf(exit_symbol, sizeof exit_symbol, "ld_exit_%s", name);
  int (*done)() = reinterpret_cast<int (*)()>(lookup(e->handle, exit_symbol));
  if (done && !done()) std::fprintf(stderr, "ld: error while exiting package %s\n", name);
  if (dlclose(e->handle) != 0) {
    dbgDebug(error);
    dbgPrintf0("while unloading module %s: %s\n", name, dlerror());
  }
  e->status = LD_NOT_LOADED;
  e->handle = nullptr;
  std::fprintf(stderr, "ld: package %s unloaded\n", name);
  return 1;
}

void* ldGetSymbol(const char* package, const char* symbol) {
  ModuleTableEntry* e = package ? find(package) : nullptr;
  if (!e || !symbol) return nullptr;
  if (!has_library(e, package)) return nullptr;
  return lookup(e->handle, symbol);
}

bool ldIsDynamic(const char* name) {
  ModuleTableEntry* e = name ? find(name) : nullptr;
  return e && e->status == LD_DYNAMIC;
}

static const char* status_word(int status) {
  if (status == LD_NOT_LOADED) return "nold";
  return status == LD_STATIC ? "stat" : "dyn";
}

void ldPrintStatus() {
  for (int i = 1; i < LD_TABLESIZE; ++i) {
    const ModuleTableEntry& e = ModuleTable[i];
    if (!e.name[0]) continue;
    dbgDebug(1);
    dbgPrintf0("%30s %4s hdl:%p br:%p\n", e.name, status_word(e.status), e.handle,
               reinterpret_cast<void*>(e.bridge));
  }
}

void ldReset() {
  for (ModuleTableEntry& e : ModuleTable) {
    if (e.handle) dlclose(e.handle);
    e = ModuleTableEntry{"", 0, nullptr, nullptr};
  }
}
