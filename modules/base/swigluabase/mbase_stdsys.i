// The system services of mbase: command-line arguments, timers, milestones
// and the parallel-task settings.

%{
#include <string>
#include <vector>

#include "pmp/pmp.h"
#include "stdsys/args.h"
#include "stdsys/milestone.h"
#include "stdsys/timer.h"
#include "swigluabase/swigext_number.h"
%}

// argProcess(count, array [, check_files]): the array holds the arguments
// at 1..count (the program first); check_files is true when left out.
%{
static int mbase_argProcess(lua_State* L) {
  // A count past the int range would wrap (or be undefined) in the cast.
  double const count = luaL_checknumber(L, 1);
  if (!swigext_int_ok(count)) return luaL_error(L, "argProcess: argument 1 out of the int range");
  int n = (int)count;
  luaL_checktype(L, 2, LUA_TTABLE);
  bool check_files = lua_isnoneornil(L, 3) ? true : lua_toboolean(L, 3) != 0;
  if (n < 0) return luaL_error(L, "argProcess: negative argument count %d", n);
  std::vector<std::string> args;
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, 2, i);
    if (lua_type(L, -1) != LUA_TSTRING)
      return luaL_error(L, "argProcess: argument %d of the array is not a string", i);
    args.push_back(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  argProcess(n, argv.data(), check_files);
  return 0;
}
MB_NATIVE(mbase_argProcess_scoped, mbase_argProcess)
%}
%native(argProcess) int mbase_argProcess_scoped(lua_State* L);

int argC();
const char* argFile(int i);
bool argSwitch(const char* name);
const char* argValue(const char* key);
const char* argCommand();
double argDValue(const char* key, double dflt);
int argIValue(const char* key, int dflt);
const char* argSValue(const char* key, const char* dflt);

double tmrCPUTime();
double tmrRealTime();

void milestoneReset();
void milestoneFile(const char* name);
void milestoneSet(const char* comment);
int milestonePassed();
int milestoneNum();
const char* milestoneComment();

void pmp_set_num_threads(int n);
void pmp_set_mem_threads(int n);
void pmp_start();
int pmp_get_num_threads();
