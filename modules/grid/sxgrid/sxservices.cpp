// The plain-record module: its one-time set-up and debug channels, the
// registry of named grid constructors and creation from a name (a file, its
// compressed twin, or a data pointer), and the proxies run on every created
// and destroyed grid.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "grid/celltype/celltype.h"
#include "grid/sxgrid/sxgrid.h"
#include "grid/sxgrid/sxgunzip.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

// Turns a name into a grid and looks after the hooks around its life. Constructors sit in a list
// in registration order; sxCreate walks it through construct, which passes on the caller's data or
// lets from_files open a matching file, and the first grid returned wins. sxCreate then completes
// the record, reports it and runs the proxy constructors, while sxDestroy runs the proxy
// destructors before the grid's own destroy. The list and proxy tables are process-wide, and
// nothing here removes an entry.
int sx_dbg_dump = 1;
int sx_dbg_info = 1;
int sx_dbg_error = 1;
int sx_dbg_debug = 0;
int sx_dbg_warning = 1;

namespace {

bool initflag = false;

// An entry with a null name stays in the list but is passed over by construct.
struct sxConstructorData {
  char* name;
  sxConstructorData* next;
  sxConstructorData* prev;
  sxConstructor constructor;
};

sxConstructorData* ll_first_sxConstructorData = nullptr;
sxConstructorData* ll_last_sxConstructorData = nullptr;

enum { SX_NPROXIES = 10 };
void (*proxy_constructors[SX_NPROXIES])(sxGridStruct*);
int n_proxy_constructors = 0;
void (*proxy_destructors[SX_NPROXIES])(sxGridStruct*);
int n_proxy_destructors = 0;

bool exists(std::string const& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool too_long(std::string const& name) {
  // The longest accepted name has 127 characters, leaving room for the terminating zero in 128
  // bytes.
  if (name.size() < SX_NAMELENGTH) return false;
  if (dbgDebug(sx_dbg_error))
    dbgPrintf0("name of %d characters refused (at most %d): %.60s...\n", (int)name.size(),
               SX_NAMELENGTH - 1, name.c_str());
  return true;
}

// For name "cube" and constructor "sg", tries cube.sg, then cube.sgz, also when the first file
// opened but gave no grid. The constructor receives the FILE* as its data and must not close it,
// as that happens here. The name string lasts just for the call, so a constructor that keeps it
// has to copy it.
sxGridStruct* from_files(sxConstructorData* c, std::string const& name, std::string const& base) {
  std::string const plain = base + "." + c->name, packed = plain + "z";
  if (too_long(plain)) return nullptr;
  sxGridStruct* g = nullptr;
  if (FILE* f = std::fopen(plain.c_str(), "r")) {
    g = c->constructor(const_cast<char*>(base.c_str()), f);
    std::fclose(f);
  }
  if (!g && exists(packed) && !too_long(packed)) {
    sxGunzip z = sxGunzipOpen(packed.c_str());
    if (z.stream) g = c->constructor(const_cast<char*>(name.c_str()), z.stream);
    sxGunzipClose(z);
  }
  return g;
}

sxGridStruct* construct(std::string const& name, void* data) {
  // Splits at the last dot: "a.b.sg" has base "a.b" and extension "sg". Without an extension, each
  // named constructor gets its turn.
  size_t const dot = name.rfind('.');
  std::string const base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string const ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (sxConstructorData* c = ll_first_sxConstructorData; c; c = c->next) {
    if (!c->name) continue;
    sxGridStruct* g = nullptr;
    if (data) {
      // With data, the base selects the constructor and the extension plays no part.
      if (base == c->name) g = c->constructor(const_cast<char*>(name.c_str()), data);
    } else if (ext.empty() || ext == c->name) {
      g = from_files(c, name, base);
    }
    if (g) return g;
  }
  return nullptr;
}

}  // namespace

void sx_initialize() {
  if (initflag) return;
  // Set before the work, so a nested call returns at once.
  initflag = true;
  cellInit();
  dbgRegister("sxdump", &sx_dbg_dump);
  dbgRegister("sxgrid", &sx_dbg_info);
  dbgRegister("sxgrid-error", &sx_dbg_error);
  dbgRegister("sxgrid-debug", &sx_dbg_debug);
  dbgRegister("sxgrid-warning", &sx_dbg_warning);
}

bool sx_initialized() { return initflag; }

void sx_exit(int status, char const* file, int line) {
  dbgDebug(1);
  dbgPrintf0("%s(%d): exit called\n", vx_source_name(file), line);
  std::exit(status);
}

void sxRegisterConstructor(char const* name, sxConstructor c) {
  sx_initialize();
  sxConstructorData* d = static_cast<sxConstructorData*>(std::calloc(1, sizeof(sxConstructorData)));
  VX_ASSERT(d, "sxRegisterConstructor");
  // Copied, so the caller's string need not outlive the call.
  d->name = name ? strdup(name) : nullptr;
  d->constructor = c;
  // Appending at the tail keeps registration order; of two constructors with the same name, the
  // earlier is tried first.
  d->prev = ll_last_sxConstructorData;
  if (ll_last_sxConstructorData)
    ll_last_sxConstructorData->next = d;
  else
    ll_first_sxConstructorData = d;
  ll_last_sxConstructorData = d;
  if (dbgDebug(sx_dbg_debug)) dbgPrintf0("constructor %s registered\n", name ? name : "(none)");
}

sxGridStruct* sxCreate(char const* name, void* data) {
  sx_initialize();
  std::string const n = name ? name : "";
  sxGridStruct* g = nullptr;
  if (ll_first_sxConstructorData && !too_long(n)) g = construct(n, data);
  if (!g) {
    if (dbgDebug(sx_dbg_error)) dbgPrintf0("Creation of %s failed\n", n.c_str());
    return nullptr;
  }
  std::memset(g->name, 0, sizeof g->name);
  // Fits with its terminating zero: too_long has limited n to 127 characters and the field holds
  // 256.
  std::memcpy(g->name, n.c_str(), n.size());
  // Replaces whatever the constructor put in this slot; coordsys is reset likewise. Proxies run
  // later and can still change both.
  g->set_additional_data = sxSetAdditionalData;
  // Needed before the report, which calls this slot.
  if (!g->adaptive) g->adaptive = sxNoAdaptivity;
  g->coordsys = sxCartesian;
  sx_report_created(g, sx_dbg_info);
  for (int k = 0; k < n_proxy_constructors; ++k) proxy_constructors[k](g);
  return g;
}

int sxRegisterProxyConstructor(void (*f)(sxGridStruct*)) {
  // The table is fixed at ten entries, so an eleventh registration fails the assertion.
  VX_ASSERT(n_proxy_constructors < SX_NPROXIES, "sxRegisterProxyConstructor");
  VX_ASSERT(f, "sxRegisterProxyConstructor");
  proxy_constructors[n_proxy_constructors++] = f;
  return n_proxy_constructors;
}

int sxRegisterProxyDestructor(void (*f)(sxGridStruct*)) {
  VX_ASSERT(n_proxy_destructors < SX_NPROXIES, "sxRegisterProxyDestructor");
  VX_ASSERT(f, "sxRegisterProxyDestructor");
  proxy_destructors[n_proxy_destructors++] = f;
  return n_proxy_destructors;
}

void sxDestroy(sxGridStruct* g) {
  // Proxies run first, while the grid is still whole; destroy may free the record itself.
  for (int k = 0; k < n_proxy_destructors; ++k) proxy_destructors[k](g);
  g->destroy(g);
}
