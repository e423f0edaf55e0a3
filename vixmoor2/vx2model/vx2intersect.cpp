// The self-intersection check of a PLC file: the generator's whole run with
// "-pdNEI", which reports the intersecting facets itself. The run fills an
// output structure, so it writes no file: a check leaves every file as it is.
#include <cstdio>
#include <string>

#include "qembra142/qembramesh.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"

using qembra_142::qembrabehavior;

bool vixmoor2::detect_intersect(const char* name) {
  std::string n = vx2names::copyname(name);
  char program[] = "qembra";
  char switches[] = "-pdNEI";
  char file[1024];
  std::snprintf(file, sizeof file, "%s", n.c_str());
  char* argv[3] = {program, switches, file};
  vx2io io;
  qembrabehavior b;
  return vx2_guard([&] {
    if (!b.parse_commandline(3, argv)) return false;
    // A PLC name is read as the file it names; the polyhedral readers take
    // the name as it is.
    // A name with no suffix is read as the generator reads it.
    bool own = b.inputkind == qembra_142::INPUT_NODES || b.inputkind == qembra_142::INPUT_POLY;
    bool read = own ? vx2_read_plc(io, file) : io.load_plc(b.inputkind == qembra_142::INPUT_NONE
                                                               ? b.infilename : file,
                                                           (int)b.inputkind);
    if (!read) return false;
    vx2io out;
    qembra_142::tetrahedralize(&b, &io, &out);
    return true;
  });
}
