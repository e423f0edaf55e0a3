// Debug channels and the file and directory services of mbase.
%{
#include "stdsys/dprintf.h"
#include "stdsys/file.h"
%}

// nil for a path closes the output or protocol file.
void dbgList();
void dbgOut(const char* path);
void dbgSOut(const char* path);
void dbgAOut(const char* path);
void dbgPrt(const char* path);
void dbgSPrt(const char* path);
void dbgAPrt(const char* path);

const char* fileBinDir();
const char* fileAppDir();
const char* fileBinFile();
const char* filePrefVers();
const char* fileWrkDir();
bool fileWrkDir(const char* path);  // false for nil

// The file services follow their names and paths at once: nil is refused,
// and so is a name that holds a NUL byte.
%include "swigext_nil.i"
%apply const char* PATH { const char* name, const char* path, const char* ext };
void dbgSet(const char* name, int type);
const char* fileResDir();
const char* fileResFile(const char* name);
const char* filePrefDir();
const char* filePrefFile(const char* name);
void fileRegister(const char* path);
const char* fileRegisAbsDirname(const char* ext, int i);
const char* fileRegisAbsFilename(const char* ext, int i);
const char* fileRegisAbsDirnameLast();
void fileRegisRemoveExt(const char* ext);
void fileRegisClear();
bool fileExist(const char* path);
const char* fileDirname(const char* path);
const char* fileBaseename(const char* path);
const char* fileExt(const char* path);
bool fileIsAbsolute(const char* path);
const char* fileTmpnam();
bool fileMkdir(const char* path);
const char* fileDelimiter();
int fileTerminal();
%clear const char* name, const char* path, const char* ext;

// Streams for the array dumps and loads. fopen gives the FILE* value those
// commands take, or nil and the system's message; fclose closes it and
// empties the value, so that a closed stream is refused, never used again.
// A stream that is not closed stays open until the process ends.
%{
#include <cerrno>
#include <cstring>
#include <string>

#include "array/arrayerror.h"

static int mb_fopen(lua_State* L) {
  size_t len = 0;
  char const* name = luaL_checklstring(L, 1, &len);
  char const* mode = luaL_checkstring(L, 2);
  // The system would open the name only up to a NUL byte: another file.
  if (strlen(name) != len) {
    lua_pushnil(L);
    lua_pushstring(L, "fopen: the file name holds a NUL byte");
    return 2;
  }
  FILE* f = fopen(name, mode);
  if (!f) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", name, strerror(errno));
    return 2;
  }
  SWIG_NewPointerObj(L, f, SWIGTYPE_p_FILE, 0);
  return 1;
}

static int mb_fclose(lua_State* L) {
  void* f = nullptr;
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, 1, &f, SWIGTYPE_p_FILE, SWIG_POINTER_CLEAR)) || !f) {
    lua_pushstring(L, "fclose: argument 1 is no open file");
    return lua_error(L);
  }
  // A close that fails (the last of the output did not fit) names the file
  // as fopen does; the name is taken while the stream still has it.
  std::string const name = array_stream_name(static_cast<FILE*>(f));
  if (fclose(static_cast<FILE*>(f)) != 0) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", name.c_str(), strerror(errno));
    return 2;
  }
  lua_pushboolean(L, 1);
  return 1;
}
%}
%{
MB_NATIVE(mb_fopen_scoped, mb_fopen)
MB_NATIVE(mb_fclose_scoped, mb_fclose)
%}
%native(fopen) int mb_fopen_scoped(lua_State* L);
%native(fclose) int mb_fclose_scoped(lua_State* L);
