// The program vixmoor: start-up, the command line, the batch conversions
// and the viewer road, and the two Lua openers of the model's interpreter.
//
// The batch road never touches the display nor the view state: the GUI error
// publisher and the view state file are set up on the viewer road only, so a
// conversion runs without an X server and leaves a viewer's settings alone.
#include <FL/Fl.H>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base_open/base_open.h"
#include "graphic_open/graphic_open.h"
#include "ldf/ldfmain.h"
#include "luacxx/luacxx.h"
#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "progstartup/errorpublishergui.h"
#include "skorvat2/glv2loop.h"
#include "skorvat2/glv2state.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"
#include "stdsys/file.h"
#include "stdsys/inputfile.h"
#include "swigluabase/swl_base_open.h"
#include "swigluagraphic/swl_graphic_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "vixmoor_tools/vx2create.h"
#include "vixmoor_tools/vx2endsignal.h"
#include "wincxx/wluawatch.h"
#include "vx2batchout.h"
#include "vixmoor_tools/vx2viewer.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2writefile.h"

extern "C" int luaopen_swigext_vixmoor2(lua_State* L);

int skorvat2_open(lua_State* L);
int vixmoor2_open(lua_State* L);
void vixmoorusage();

namespace {

// The longest input name kept whole; a longer one is refused rather than
// cut, since a cut name could name another file.
const size_t max_name = 1023;

// Every text of the program goes through the always-on debug print, so it
// also reaches the GUI's output redirection and the protocol file.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  char text[2048];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  if (dbgDebug(1)) dbgPrintf0("%s", text);
}

// Errors of the program itself go to standard error.
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) {
  std::fflush(stdout);
  va_list ap;
  va_start(ap, format);
  std::vfprintf(stderr, format, ap);
  va_end(ap);
}

[[noreturn]] void exit_with(int status) {
  std::fflush(stdout);
  std::exit(status);
}

struct CommandLine {
  int interact = 0, smesh = 0, sg = 0, off = 0, ghs3d = 0, ghs3dmesh = 0, grummp = 0,
      intersect = 0, verbose = 0, quiet = 0;
  std::string name;
  objecttype kind = NONE;
  std::string unknown;  // letters skipped, said once the output is set up
};

void say_unknown(const CommandLine& c) {
  for (char letter : c.unknown) say("Skipped unknown switch -%c.\n", letter);
}

// The letters skipped so far and the usage text, then the end of the
// program.
[[noreturn]] void help(const CommandLine& c) {
  say_unknown(c);
  vixmoorusage();
  std::fflush(stdout);
  std::exit(0);
}

void read_switches(const char* group, CommandLine& c) {
  for (const char* s = group + 1; *s != '\0'; ++s) {
    switch (*s) {
      case 'i': c.interact = 1; break;
      case 's': c.smesh = 1; break;
      case 'S': c.sg = 1; break;
      case 'o': c.off = 1; break;
      case 'g': c.ghs3d = 1; break;
      case 'G': c.ghs3dmesh = 1; break;
      case 'B': c.grummp = 1; break;
      case 'd': c.intersect = 1; break;
      case 'V': c.verbose++; break;
      case 'Q': c.quiet = 1; break;
      case 'h':
      case 'H':
      case '?':
        help(c);
      default: c.unknown += *s;
    }
  }
}

CommandLine read_arguments(int argc, char** argv) {
  CommandLine c;
  bool switches = true;  // "--" ends them: a name may begin with a dash
  for (int i = 1; i < argc; i++) {
    if (switches && std::strcmp(argv[i], "--") == 0) {
      switches = false;
    } else if (switches && std::strcmp(argv[i], "--help") == 0) {
      help(c);
    } else if (switches && argv[i][0] == '-') {
      read_switches(argv[i], c);
    } else if (std::strlen(argv[i]) > max_name) {
      error("Error:  The file name is too long (%zu characters, at most %zu).\n",
            std::strlen(argv[i]), max_name);
      exit_with(1);
    } else {
      c.name = argv[i];
    }
  }
  c.kind = c.name.empty() ? NONE : vx2_file_object(c.name.c_str());
  return c;
}

// The model's interpreter (the process-wide one) with the model as `p`.
void open_model_state(const Ptr<vixmoor2>& p, const CommandLine& c) {
  LuaState& ls = p->lstate;
  ls.luaopen();
  ls.usropen(vixmoor2_open);
  ls.Do("using(vixmoor2)");
  ls["p"] = Ptr<LuaType>(new LuaSwig<vixmoor2>(p, "vixmoor2"));
  if (c.verbose > 0) {
    ls["verbose"] = Ptr<LuaType>(new LuaNumber(c.verbose));
    ls.Do("p:set(\"verbose\",string.format(\"%d\",verbose))");
  }
  if (c.quiet) {
    p->quiet = 1;  // quiet already, so that setting it prints nothing
    ls["quiet"] = Ptr<LuaType>(new LuaNumber(1));
    ls.Do("p:set(\"quiet\",string.format(\"%d\",quiet))");
  }
}

// The input name less the suffix of its kind, for -s and -o.
std::string base_name(const CommandLine& c) {
  size_t cut = 4;  // ".off", ".ply", ".stl"
  if (c.kind == MEDIT) cut = 5;
  if (c.kind == GHS) cut = 6;
  if (c.kind == PLC) {
    bool smesh = c.name.size() >= 6 && c.name.compare(c.name.size() - 6, 6, ".smesh") == 0;
    cut = smesh ? 6 : 5;
  }
  return c.name.substr(0, c.name.size() > cut ? c.name.size() - cut : 0);
}

// What a batch switch takes: its letter, the kinds, and their suffixes as
// the refusal names them.
struct Takes {
  char letter;
  std::initializer_list<objecttype> kinds;
  const char* suffixes;
};

const Takes takes_s{'s', {OFF, PLY, MEDIT, STL, GHS}, ".off, .ply, .mesh, .stl or .faces"};
const Takes takes_o{'o', {PLC, PLY, MEDIT, STL}, ".poly, .smesh, .node, .ply, .mesh or .stl"};
const Takes takes_S{'S', {MESH}, ".ele, .face or .edge"};
const Takes takes_g{'g', {PLC, OFF, PLY, MEDIT, STL, SCRIPT},
                    ".poly, .smesh, .node, .off, .ply, .mesh, .stl or .lua"};
const Takes takes_G{'G', {GHS3DMESH}, ".noboite"};
const Takes takes_d{'d', {PLC, OFF, PLY, MEDIT, STL}, ".poly, .smesh, .node, .off, .ply, .mesh or .stl"};
const Takes takes_B{'B', {PLC}, ".poly or .smesh"};

// The input a switch does not take, named below its refusal. Suffixes are
// told apart in lower case only, so "PART.STL" is no STL file to any road
// of the program: said so, since the name looks right.
void say_not_taken(const std::string& name) {
  if (name.empty()) return;
  std::string lower = name;
  for (char& ch : lower) ch = (char)std::tolower((unsigned char)ch);
  if (vx2_file_object(name.c_str()) == NONE && vx2_file_object(lower.c_str()) != NONE)
    error("  %s is not read: its suffix must be written in lower case.\n", name.c_str());
  else
    error("  %s is not one of them.\n", name.c_str());
}

// The batch switch that runs (the first of the dispatch's rules), or null.
const Takes* switch_taken(const CommandLine& c) {
  if (c.intersect) return &takes_d;
  if (c.grummp) return &takes_B;
  return c.smesh ? &takes_s : c.sg ? &takes_S : c.off ? &takes_o
       : c.ghs3d ? &takes_g : c.ghs3dmesh ? &takes_G : nullptr;
}

// One line when the switch cannot apply to the input: a kind it does not
// take, or a file that cannot be read.
bool applies(const Takes& t, const CommandLine& c) {
  bool known = false;
  for (objecttype k : t.kinds) known = known || k == c.kind;
  if (t.letter == 'B' && c.name.size() >= 5 && c.name.compare(c.name.size() - 5, 5, ".node") == 0)
    known = false;
  if (!known) {
    error("Error:  Switch -%c takes only %s files.\n", t.letter, t.suffixes);
    say_not_taken(c.name);
    return false;
  }
  if (access(c.name.c_str(), R_OK) != 0) {
    error("Error:  Switch -%c cannot read %s: %s.\n", t.letter, c.name.c_str(), std::strerror(errno));
    return false;
  }
  // A folder or an empty file, said as such rather than as a missing count.
  std::string problem = c.kind == SCRIPT ? "" : fileInputProblem(c.name.c_str());
  if (!problem.empty()) {
    error("Error:  Switch -%c cannot read %s: it %s.\n", t.letter, c.name.c_str(), problem.c_str());
    return false;
  }
  return true;
}

// The line every output of this run ends with, and the proof that an
// existing file of an output's name is this switch's output of this input.
void own_outputs(char letter, const std::string& name) {
  size_t slash = name.rfind('/');
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  vx2query::set_owner(std::string("# Written by vixmoor -") + letter + " from " + file + ".");
}

bool load(const Ptr<vixmoor2>& p, objecttype kind, const std::string& name) {
  std::string n = name;
  return vx2_load_object(p, kind, &n[0]);
}

// Reads a surface or PLC file as the generator's readers give it.
bool read_surface(vx2io& io, objecttype kind, const std::string& name) {
  bool read = vx2_guard([&] {
    switch (kind) {
      case PLC: return vx2_read_plc(io, name.c_str());
      case OFF: return io.load_off(name.c_str());
      case PLY: return vx2_read_ply(io, name.c_str());
      case MEDIT: return io.load_medit(name.c_str());
      case STL: return io.load_stl(name.c_str());
      default: return false;
    }
  });
  if (!read) vx2printf("Error:  No object be loaded.\n");
  return read;
}

// The input surface as a conversion writes it: read, every coordinate one
// the generator computes with, and an STL file's repeated corners one point
// each (as the generator takes them), so that meshing what is written
// reports no repeat the STL file itself would not.
bool read_for_conversion(vx2io& io, const CommandLine& c) {
  if (!read_surface(io, c.kind, c.name)) return false;
  if (!vx2_points_in_range(io, c.name.c_str())) {
    vx2printf("Error:  No object be loaded.\n");
    return false;
  }
  if (c.kind == STL) {
    vx2_merge_repeated_corners(io);
    // A triangle whose corners merged is dropped by the generator and
    // refused by the model: written, it would vanish without a word.
    if (!vx2_facets_bound_something(io, c.name.c_str())) {
      vx2printf("Error:  No object be loaded.\n");
      return false;
    }
  }
  return true;
}

// The first facet that is a segment (a polygon of two corners), counted
// from 1, or 0. The generator takes it as an edge to keep; the model's
// surface mesh keeps it only as an edge among the facets' own.
int segment_facet(const vx2io& io) {
  for (int i = 0; i < io.numberoffacets; i++) {
    const qembra_142::qembraio::facet& f = io.facetlist[i];
    for (int k = 0; k < f.numberofpolygons; k++)
      if (f.polygonlist[k].numberofvertices == 2) return i + 1;
  }
  return 0;
}

bool load_into_model(const Ptr<vixmoor2>& p, vx2io& io) {
  if (p->load_plc_io(&io)) return true;
  vx2printf("Error:  No object be loaded.\n");
  return false;
}

// -s and -o: a surface whose facets are triangles is written as read,
// with no surface mesh made; any other goes through the model.
bool convert_surface(const Ptr<vixmoor2>& p, const CommandLine& c, bool off) {
  std::string base = base_name(c);
  vx2io io;
  if (!read_for_conversion(io, c)) return false;
  // The PLC readers refuse fewer points, so such a file could not be read
  // back by -o, -g or -B: it is refused here with their reason.
  if (io.numberofpoints < 4) {
    vx2printf("Input error:  Qembra needs at least 4 points.\n");
    vx2printf("Error:  No object be loaded.\n");
    return false;
  }
  // A surface with a segment is written as read too: the model's surface
  // mesh would not tell the segment from the facets' edges.
  if (vx2_plain_surface(io) || segment_facet(io) > 0)
    return off ? vx2_save_io_off(io, base) : vx2_save_io_smesh(io, base);
  if (!load_into_model(p, io)) return false;
  return off ? p->save_plc2off(base.c_str()) : p->save_plc(base.c_str(), 1);
}

bool to_smesh(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (c.kind == GHS) return p->conv_ghs3d(base_name(c).c_str());
  return convert_surface(p, c, false);
}

// A .faces file of no triangle says nothing of a surface and is refused by
// the reader of .faces files: an input that gives none is refused instead.
bool has_triangles(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (p->trianglelistlen > 0) return true;
  if (p->pointlistlen > 0)
    vx2printf("Error:  %s gives points but no facets: -g writes triangles, and there are "
              "none.\n", c.name.c_str());
  else
    vx2printf("Error:  %s gives no points and no facets: -g has nothing to write.\n",
              c.name.c_str());
  return false;
}

// The writer runs only on what was loaded; a surface file is loaded as the
// other conversions write it. The .faces file holds triangles only, so a
// segment among the facets is refused rather than left out.
bool to_ghs3d(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (c.kind == PLC || c.kind == SCRIPT)
    return load(p, c.kind, c.name) && has_triangles(p, c) && p->save_plc2ghs3d(c.name.c_str());
  vx2io io;
  if (!read_for_conversion(io, c)) return false;
  if (int f = segment_facet(io)) {
    vx2printf("Error:  Facet %d of %s has two corners: a segment, which a .faces file "
              "cannot hold.\n", f, c.name.c_str());
    return false;
  }
  return load_into_model(p, io) && has_triangles(p, c) && p->save_plc2ghs3d(c.name.c_str());
}

bool is_batch(const CommandLine& c) {
  if (c.intersect || c.grummp) return true;
  if (c.name.empty()) return false;
  return c.smesh || c.sg || c.off || c.ghs3d || c.ghs3dmesh || c.kind == SCRIPT;
}

enum Road { BATCH_OK, BATCH_FAILED, VIEWER };

// The first rule that applies decides; a switch refuses an input it cannot
// take before anything is read or written.
Road dispatch(const Ptr<vixmoor2>& p, const CommandLine& c) {
  auto result = [](bool ok) { return ok ? BATCH_OK : BATCH_FAILED; };
  if (c.intersect) {
    if (c.name.empty()) {
      error("Error:  Switch -d takes only %s files.\n", takes_d.suffixes);
      return BATCH_FAILED;
    }
    if (!applies(takes_d, c)) return BATCH_FAILED;
    own_outputs('d', c.name);
    char name[max_name + 1];
    std::snprintf(name, sizeof name, "%s", c.name.c_str());
    return result(p->detect_intersect(name));
  }
  if (c.grummp) {
    if (!c.name.empty() && !applies(takes_B, c)) return BATCH_FAILED;
    own_outputs('B', c.name);
    return result(p->conv_plc2grummp(c.name.c_str()));
  }
  if (c.name.empty()) return VIEWER;
  const Takes* t = switch_taken(c);
  if (t == nullptr) {
    if (c.kind != SCRIPT) return VIEWER;
    return result(load(p, SCRIPT, c.name));
  }
  if (!applies(*t, c)) return BATCH_FAILED;
  own_outputs(t->letter, c.name);
  if (c.smesh) return result(to_smesh(p, c));
  if (c.sg) return result(load(p, MESH, c.name) && p->save_mesh2sg("convert"));
  if (c.off) return result(convert_surface(p, c, true));
  if (c.ghs3d) return result(to_ghs3d(p, c));
  return result(p->conv_ghs3dmesh(c.name.c_str()));
}

// A code the generator throws past the model still ends only the batch
// operation, as a failure.
Road dispatch_guarded(const Ptr<vixmoor2>& p, const CommandLine& c) {
  try {
    return dispatch(p, c);
  } catch (int code) {
    error("Error:  The operation stopped with code %d.\n", code);
  }
  return BATCH_FAILED;
}

// The name less its suffix, whatever the suffix is.
std::string input_base(const std::string& name) {
  size_t dot = name.rfind('.');
  size_t slash = name.rfind('/');
  bool suffix = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return suffix ? name.substr(0, dot) : name;
}

// A failed run names its input on standard error: the readers say on which
// line a file is wrong, but not always which file.
void name_the_input(const CommandLine& c, const BatchOutput& output) {
  if (c.name.empty() || output.input_named()) return;
  if (const Takes* t = switch_taken(c))
    error("Error:  Switch -%c failed on %s.\n", t->letter, c.name.c_str());
  else
    error("Error:  The script %s failed.\n", c.name.c_str());
}

// A settings folder that cannot be made or written costs the settings, not
// the session: the viewer says so once and starts without them.
void settings_folder_check() {
  std::string dir, why;
  if (filePrefDirUsable(dir, why) || dir.empty()) return;
  std::fprintf(stderr, "Warning:  settings folder %s cannot be used (%s); settings will not be saved.\n",
               dir.c_str(), why.c_str());
  std::fflush(stderr);
  filePrefNone();
}

void viewer_road(const Ptr<vixmoor2>& p, const CommandLine& c) {
  settings_folder_check();
  // The publisher comes first: a state file that does not load is reported
  // in the error dialog as well.
  progSetErrorPublisherGUI(true, false, nullptr, true);
  const char* state = filePrefFile("vixmoor21.ini");
  glv2SetStateFile(state ? state : "vixmoor21.ini");
  // From here on a termination request ends the viewer as a user does.
  vx2EndOnTermination();
  wLuaWatch::guard(p->lstate.L());
  create_vixmoor(p, c.name, c.interact != 0);
  if (c.interact) {
    glv2Interact();
    p->lstate.interactive("vixmoor>");
  }
  Fl::run();
}

}  // namespace

void vixmoorusage() {
  say("  vixmoor [-isodX__Y__W__VQ] input_file\n");
  say("    -s  Covert verious file formats into .smesh file format.\n");
  say("    -o  Covert verious file formats into .off file format.\n");
  say("    -g  Covert mesh formats into .ghs3d input file formats.\n");
  say("    -G  Covert ghs3d mesh formats into Qembra's mesh formats.\n");
  say("    -B  Covert PLC into GRUMMP's .bdry formats.\n");
  say("    -d  Detect intersecting facets for a ployhedral object.\n");
  say("    -V  Use the verbose mode. Each command will output more\n");
  say("        information when in this mode.\n");
  say("    -Q  Quiet.  No terminal output unless error message when\n");
  say("        Vixmoor is running.\n");
}

int skorvat2_open(lua_State* L) {
  VX_ASSERT(luacxx_open_static(L, swl_base_open, "mbase"),
            "luacxx_open_static(L,swl_base_open,\"mbase\")");
  VX_ASSERT(luacxx_open_static(L, swl_grid_open, "mgrid"),
            "luacxx_open_static(L,swl_grid_open,\"mgrid\")");
  VX_ASSERT(luacxx_open_static(L, swl_graphic_open, "mgraphic"),
            "luacxx_open_static(L,swl_graphic_open,\"mgraphic\")");
  return 1;
}

int vixmoor2_open(lua_State* L) {
  skorvat2_open(L);
  luaopen_swigext_vixmoor2(L);
  lua_register(L, "create_vixmoor", lua_create_vixmoor);
  lua_register(L, "open_file", lua_open_file);
  // mldf and mgridio are not opened at start-up; scripts require them.
  vx2_preload_modules(L);
  // help(), which the model's messages name.
  luacxx_open(L, "vixmoor2/wrap_vixmoor2.lua");
  return 1;
}

int main(int argc, char** argv) {
  mod_base_open();
  mod_graphic_open();
  fileInit(argc, const_cast<const char**>(argv));
  if (!error_handler_default) error_handler_default = Ptr<ErrorHandlerDefault>(new ErrorHandlerDefault);
  if (!ldf_error_stdout) ldf_error_stdout = Ptr<LdfErrorHandlerStdout>(new LdfErrorHandlerStdout);

  CommandLine c = read_arguments(argc, argv);
  BatchOutput output;
  if (is_batch(c)) {
    vx2_errors_to_stderr(true);
    output.start(c.quiet != 0, input_base(c.name));
  }
  say_unknown(c);
  Ptr<vixmoor2> p(new vixmoor2);
  open_model_state(p, c);

  Road road = dispatch_guarded(p, c);
  if (road == BATCH_FAILED) name_the_input(c, output);
  output.stop(road == BATCH_FAILED);
  if (road == BATCH_FAILED) exit_with(1);
  if (road == VIEWER) viewer_road(p, c);
  return 0;
}
