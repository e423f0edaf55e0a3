// The extension tables of gWrite and gRead, compared exactly and
// case-sensitively, in the order in which they are tried.
#include "gridgen/gridfile_dispatch.h"

#include <sys/stat.h>

#include <cerrno>

#include <cctype>
#include <cstring>
#include <string>

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_dump.h"
#include "gridgen/gridfile_ele.h"
#include "gridgen/gridfile_eleb.h"
#include "gridgen/gridfile_lua.h"
#include "gridgen/gridfile_mesh.h"
#include "gridgen/gridfile_psg.h"
#include "gridgen/gridfile_sg.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

struct Writer {
  char const* extension;
  void (*write)(Ptr<Grid>, const char*);
};

void dump(Ptr<Grid> g, const char* path) { gDump(g, path); }

Writer const writers[] = {{"grid", gWriteGrid}, {"dump", dump},       {"xgrid", gWriteXGrid},
                          {"sg", gWriteSG},     {"psg", gWritePSG},   {"mesh", gWriteMesh},
                          {"eleb", gWriteELEB}, {"ele", gWriteELE}};

struct Reader {
  char const* extension;
  Ptr<Grid> (*read)(const char*);
};

Ptr<Grid> read_ldf(const char* path) { return gReadLDF(path); }

Reader const readers[] = {{"sg", gReadSG},     {"psg", gReadPSG},    {"mesh", gReadMesh},
                          {"grid", read_ldf},   {"geom", read_ldf},
                          {"xgrid", read_ldf}, {"ele", gReadELE}};

}  // namespace

void gWrite(Ptr<Grid> g, const char* path) {
  if (!path) {
    ErrorMsg("grid", true, "gWrite: no file name");
    return;
  }
  ErrorCallStack ecs("gWrite(g,%s)", path);
  std::string const ext = gfile_extension(path);
  for (Writer const& w : writers)
    if (ext == w.extension) {
      w.write(g, path);
      return;
    }
  // An error the script must handle: going on would take the grid for written.
  ErrorMsg("grid", true, "unable to handle grid format %s\n", ext.c_str());
}

Ptr<Grid> gRead(const char* path) {
  if (!path) {
    ErrorMsg("grid", true, "gRead: no file name");
    return Ptr<Grid>();
  }
  ErrorCallStack ecs("gRead(%s)", path);
  if (gfile_refuse_nonregular(path)) return Ptr<Grid>();
  // A folder is no grid file of any format, whatever its name ends with:
  // refused as the readers refuse it, never read as nothing.
  struct stat st;
  if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    ErrorMsg("grid", true, "file read open failed: %s: %s", path, strerror(EISDIR));
    return Ptr<Grid>();
  }
  std::string const ext = gfile_extension(path);
  for (Reader const& r : readers)
    if (ext == r.extension) {
      Ptr<Grid> g = r.read(path);
      if (g) {
        strncpy(g->grid_name, path, sizeof g->grid_name - 1);
        g->grid_name[sizeof g->grid_name - 1] = '\0';
      }
      return g;
    }
  dbgDebug(1);  // printed whatever channels are on
  dbgPrintf0("error: unable to handle grid format %s\n", ext.c_str());
  return Ptr<Grid>();
}

void gWriteXXX(Ptr<Grid>, const char* path) {
  ErrorCallStack ecs("gWriteXXX(g,%s)", path);
  for (char const* c = path; *c; ++c)
    if (!isalnum((unsigned char)*c) && !strchr("._-~#/", *c)) {
      dbgDebug(1);
      dbgPrintf0("gfile ... choosen filename is not valid: \"%s\"", path);
      dbgPrintf0(" - no file written.\n");
      // The refusal is reported as an error that lets the caller go on.
      ErrorMsg("grid", false, "file name refused: \"%s\"", path);
      return;
    }
}
