// The program vixmoor: start-up, the command line, the batch conversions
// and the viewer road, and the two Lua openers of the model's interpreter.
//
// The batch road never touches the display nor the view state: the GUI error
// publisher and the view state file are set up on the viewer road only, so a
// conversion runs without an X server and leaves a viewer's settings alone.
#include <FL/Fl.H>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "swigluabase/swl_base_open.h"
#include "swigluagraphic/swl_graphic_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "vixmoor_tools/vx2viewer.h"
#include "vx2model/vx2model.h"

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

[[noreturn]] void exit_with(int status, int line) {
  say("%s(%d): exit called\n", vx_source_name(__FILE__), line);
  std::fflush(stdout);
  std::exit(status);
}

struct CommandLine {
  int interact = 0, smesh = 0, sg = 0, off = 0, ghs3d = 0, ghs3dmesh = 0, grummp = 0,
      intersect = 0, verbose = 0, quiet = 0;
  std::string name;
  objecttype kind = NONE;
};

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
        vixmoorusage();
        exit_with(0, __LINE__);
      default: say("Skipped unknown switch -%c.\n", *s);
    }
  }
}

CommandLine read_arguments(int argc, char** argv) {
  CommandLine c;
  for (int i = 1; i < argc; i++) {
    if (argv[i][0] == '-') {
      read_switches(argv[i], c);
    } else if (std::strlen(argv[i]) > max_name) {
      say("Error:  The file name is too long (%zu characters, at most %zu).\n",
          std::strlen(argv[i]), max_name);
      exit_with(1, __LINE__);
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

// Both letters print these two texts, with no line break between or after.
[[noreturn]] void wrong_kind() {
  say("Error:  Switch -c can be only used with files .off, .ply, ");
  say(".mesh, .msh, or .faces.");
  exit_with(1, __LINE__);
}

bool load(const Ptr<vixmoor2>& p, objecttype kind, const std::string& name) {
  std::string n = name;
  return vx2_load_object(p, kind, &n[0]);
}

bool to_smesh(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (c.kind != OFF && c.kind != PLY && c.kind != MEDIT && c.kind != GHS && c.kind != STL)
    wrong_kind();
  std::string base = base_name(c);
  if (!load(p, c.kind, c.name)) return false;
  return c.kind == GHS ? p->conv_ghs3d(base.c_str()) : p->save_plc(base.c_str(), 1);
}

bool to_off(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (c.kind != PLC && c.kind != PLY && c.kind != MEDIT && c.kind != STL) wrong_kind();
  std::string base = base_name(c);
  return load(p, c.kind, c.name) && p->save_plc2off(base.c_str());
}

// The writer runs even when the load failed, as it always has; either
// failure fails the conversion.
bool to_ghs3d(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (c.kind == MESH) return true;
  bool loaded = load(p, c.kind, c.name);
  bool written = p->save_plc2ghs3d(c.name.c_str());
  return loaded && written;
}

enum Road { BATCH_OK, BATCH_FAILED, VIEWER };

// The first rule that applies decides; S, g and G on a kind they do not
// take do nothing and succeed.
Road dispatch(const Ptr<vixmoor2>& p, const CommandLine& c) {
  if (c.intersect) {
    char name[max_name + 1];
    std::snprintf(name, sizeof name, "%s", c.name.c_str());
    return p->detect_intersect(name) ? BATCH_OK : BATCH_FAILED;
  }
  if (c.grummp) return p->conv_plc2grummp(c.name.c_str()) ? BATCH_OK : BATCH_FAILED;
  if (c.name.empty()) return VIEWER;
  bool ok = true;
  if (c.smesh)
    ok = to_smesh(p, c);
  else if (c.sg)
    ok = c.kind != MESH || (load(p, MESH, c.name) && p->save_mesh2sg("convert"));
  else if (c.off)
    ok = to_off(p, c);
  else if (c.ghs3d)
    ok = to_ghs3d(p, c);
  else if (c.ghs3dmesh)
    ok = c.kind != GHS3DMESH ||
         (load(p, GHS3DMESH, c.name) && p->conv_ghs3dmesh(c.name.c_str()));
  else if (c.kind != SCRIPT)
    return VIEWER;
  return ok ? BATCH_OK : BATCH_FAILED;
}

// A code the generator throws past the model still ends only the batch
// operation, as a failure.
Road dispatch_guarded(const Ptr<vixmoor2>& p, const CommandLine& c) {
  try {
    return dispatch(p, c);
  } catch (int code) {
    say("Error:  The operation stopped with code %d.\n", code);
  }
  return BATCH_FAILED;
}

void viewer_road(const Ptr<vixmoor2>& p, const CommandLine& c) {
  const char* state = filePrefFile("vixmoor21.ini");
  glv2SetStateFile(state ? state : "vixmoor21.ini");
  progSetErrorPublisherGUI(true, false, nullptr, true);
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
  Ptr<vixmoor2> p(new vixmoor2);
  open_model_state(p, c);

  Road road = dispatch_guarded(p, c);
  if (road == BATCH_FAILED) exit_with(1, __LINE__);
  if (road == VIEWER) viewer_road(p, c);
  return 0;
}
