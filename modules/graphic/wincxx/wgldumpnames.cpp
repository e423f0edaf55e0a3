// The registry of dump formats, kept in a private Lua state, and the rules
// between base names, frame and view numbers and dump file names.
#include <lua.hpp>

#include <cstdio>

#include "wincxx/wgldump.h"
#include "wincxx/wgldumpmpeg.h"

namespace {

// Registers the dump formats in Lua tables and turns a format's display name into its extension,
// its video flag or a new writer. Such lookups take two steps: nname gives the class name, which
// then selects the entry in types or the branch in wGlDump. The public registry functions call
// init_wincxx_dump first, so the tables are filled on first use. The second half builds dump file
// names from base name, frame and view, and strips those parts off again.
class wGlDumpInfo {
public:
  LuaState state;
  // The next free position in names, exts and names_exts; it starts at 1 as Lua lists do, and one
  // format has the same position in all three.
  int n = 1;
  wGlDumpInfo() {
    lua_State* L = state.L();
    for (const char* t : {"names", "exts", "names_exts", "types", "nname"}) {
      lua_newtable(L);
      lua_setglobal(L, t);
    }
  }
  void regis(std::string cls, std::string ext, std::string name, bool video);
  // The string at table[key] of table "t", "" when there is none.
  std::string get(const char* t, std::string const& key) const;
};

void wGlDumpInfo::regis(std::string cls, std::string ext, std::string name, bool video) {
  lua_State* L = state.L();
  lua_getglobal(L, "names");
  lua_pushstring(L, name.c_str());
  lua_rawseti(L, -2, n);
  lua_getglobal(L, "exts");
  lua_pushstring(L, ext.c_str());
  lua_rawseti(L, -2, n);
  lua_getglobal(L, "names_exts");
  lua_newtable(L);
  lua_pushstring(L, name.c_str());
  lua_rawseti(L, -2, 1);
  lua_pushstring(L, ext.c_str());
  lua_rawseti(L, -2, 2);
  // Pops the inner {name, ext} pair into names_exts[n], leaving names_exts itself on top.
  lua_rawseti(L, -2, n);
  lua_getglobal(L, "types");
  lua_newtable(L);
  lua_pushstring(L, ext.c_str());
  lua_setfield(L, -2, "ext");
  lua_pushstring(L, name.c_str());
  lua_setfield(L, -2, "name");
  lua_pushboolean(L, video);
  lua_setfield(L, -2, "video");
  // The key is the class name, for example types["wGlDumpPNG"] = {ext = "png", name =
  // "PNG-Compressed", video = false}.
  lua_setfield(L, -2, cls.c_str());
  lua_getglobal(L, "nname");
  lua_pushstring(L, cls.c_str());
  lua_setfield(L, -2, name.c_str());
  // The five tables fetched above were left on the stack, so that -2 could address the newest one;
  // they are removed together here.
  lua_pop(L, 5);
  ++n;
}

std::string wGlDumpInfo::get(const char* t, std::string const& key) const {
  lua_State* L = state.L();
  lua_getglobal(L, t);
  lua_getfield(L, -1, key.c_str());
  // Copied before the pop, because Lua guarantees the pointer only while the value is on the
  // stack.
  std::string s = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
  lua_pop(L, 2);
  return s;
}

Ptr<wGlDumpInfo> wincxx_dump;

}  // namespace

void init_wincxx_dump() {
  if (wincxx_dump)
    return;
  wincxx_dump = Ptr<wGlDumpInfo>(new wGlDumpInfo);
  wincxx_dump->regis("wGlDumpPNG", "png", "PNG-Compressed", false);
  wincxx_dump->regis("wGlDumpEPS", "eps", "EPS-Vector", false);
  wincxx_dump->regis("wGlDumpPPM", "ppm", "PPM-Raw", false);
  wincxx_dump->regis("wGlDumpMPEG", "mpeg", "MPEG-Video", true);
}

LuaObj wGlDumpNames() {
  init_wincxx_dump();
  return LuaObj(&wincxx_dump->state, "names");
}

LuaObj wGlDumpFileExts() {
  init_wincxx_dump();
  return LuaObj(&wincxx_dump->state, "exts");
}

LuaObj wGlDumpNamesFileExts() {
  init_wincxx_dump();
  return LuaObj(&wincxx_dump->state, "names_exts");
}

std::string wGlDumpExt(std::string name) {
  init_wincxx_dump();
  std::string cls = wincxx_dump->get("nname", name);
  if (cls.empty())
    return "";
  lua_State* L = wincxx_dump->state.L();
  lua_getglobal(L, "types");
  // regis writes nname and types together, so a class found through nname has an entry here and
  // the next lua_getfield does not index nil.
  lua_getfield(L, -1, cls.c_str());
  lua_getfield(L, -1, "ext");
  std::string ext = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
  lua_pop(L, 3);
  return ext;
}

bool wGlDumpVideo(std::string name) {
  init_wincxx_dump();
  std::string cls = wincxx_dump->get("nname", name);
  if (cls.empty())
    return false;
  lua_State* L = wincxx_dump->state.L();
  lua_getglobal(L, "types");
  lua_getfield(L, -1, cls.c_str());
  lua_getfield(L, -1, "video");
  bool video = lua_toboolean(L, -1) != 0;
  lua_pop(L, 3);
  return video;
}

Ptr<wGlDumpBase> wGlDump(std::string cls) {
  init_wincxx_dump();
  // These strings must match the class names given to regis, or a listed format would get no
  // writer.
  if (cls == "wGlDumpPNG")
    return Ptr<wGlDumpBase>(new wGlDumpPNG);
  if (cls == "wGlDumpEPS")
    return Ptr<wGlDumpBase>(new wGlDumpEPS);
  if (cls == "wGlDumpPPM")
    return Ptr<wGlDumpBase>(new wGlDumpPPM);
  if (cls == "wGlDumpMPEG")
    return Ptr<wGlDumpBase>(new wGlDumpMPEG);
  return Ptr<wGlDumpBase>();
}

Ptr<wGlDumpBase> wGlDumpName(std::string name) {
  init_wincxx_dump();
  // An unknown name gives "", which matches no class, so the result is a null pointer.
  return wGlDump(wincxx_dump->get("nname", name));
}

bool wGlDumpBase::numbered_view(int view) const {
  return w_gl.get() && w_gl->scene && view != 0 && w_gl->scene->multiview_n() != 0;
}

std::string wGlDumpBase::get_fname(int frame_no, int view, bool single_pic) const {
  char num[64];
  // For base "shot", extension "png", frame 7 and view 2, a single picture is "shot_mv02.png" and
  // a series picture "shot-00007_mv02.png". Without numbered views they are "shot.png" and
  // "shot-00007.png".
  bool numbered = numbered_view(view);
  if (single_pic && numbered)
    std::snprintf(num, sizeof num, "_mv%02d", view);
  else if (single_pic)
    num[0] = 0;
  else if (numbered)
    std::snprintf(num, sizeof num, "-%05d_mv%02d", frame_no, view);
  else
    std::snprintf(num, sizeof num, "-%05d", frame_no);
  return fname + num + "." + ext;
}

bool wGlDumpBase::first_fname(int frame_no, int view, bool single_pic) const {
  bool numbered = numbered_view(view);
  if (single_pic)
    return !numbered || view == 1;
  // Only frame 1 opens a series, and with numbered views only its view 1.
  return frame_no == 1 && (!numbered || view == 1);
}

bool wGlDumpUI::first_fname_exist(std::string& name, bool single_pic) const {
  // Without a writer no dump would start, so nothing would be overwritten.
  if (!wgld)
    return false;
  wGlDumpBase const& d = *wgld;
  int view = w_gl.get() && w_gl->scene ? w_gl->scene->multiview_i() : 0;
  if (!d.first_fname(d.frame, view, single_pic))
    return false;
  name = d.get_fname(d.frame, view, single_pic);
  FILE* f = std::fopen(name.c_str(), "r");
  if (!f)
    return false;
  std::fclose(f);
  return true;
}

// Undoes get_fname, so that a name picked from an earlier dump does not collect a second number.
// "shot-00007_mv02.png" loses its extension, len drops from 15 to 10, the dash is at 4, and "shot"
// is returned.
std::string wincxx_extract_basename(std::string fname, std::string ext) {
  std::string b = fname;
  size_t dot = fname.find("." + ext);
  if (dot != std::string::npos)
    b = fname.substr(0, dot);
  size_t len = b.size();
  size_t us = b.rfind('_');
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (us != std::string::npos && us + 4 < b.size() + 0 && b[us + 1] == 'm' && b[us + 2] == 'v' &&
      digit(b[us + 3]) && digit(b[us + 4]))
    len -= 5;
  size_t q = b.rfind('-');
  if (q == std::string::npos)
    return b.substr(0, len);
  // The frame part must be a dash and exactly five characters: "my-shot" has its dash at 2 and
  // length 7, not 8, so it is kept whole.
  if (len != q + 6)
    return b;
  for (size_t i = q + 1; i < len; ++i)
    if (!digit(b[i]))
      return b;
  return b.substr(0, q);
}
