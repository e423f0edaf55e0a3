// Argument errors of the grid bindings (mgrid and mgridio) in their own
// words: the command the script called, then the position of the first
// missing or wrong argument.
%runtime %{
#include <cstring>
// The command's name without the binding's prefix of its C function.
static char const* mg_command(char const* f) {
  if (strncmp(f, "mgio_", 5) == 0) return f + 5;
  if (strncmp(f, "mg_", 3) == 0) return f + 3;
  return f;
}
#undef SWIG_check_num_args
#define SWIG_check_num_args(func_name, a, b)                                                     \
  if (lua_gettop(L) < a || lua_gettop(L) > b) {                                                  \
    lua_pushfstring(L, "%s: argument %d incorrect/missing", mg_command(func_name),               \
                    lua_gettop(L) < a ? lua_gettop(L) + 1 : b + 1);                              \
    goto fail;                                                                                   \
  }
#undef SWIG_fail_arg
#define SWIG_fail_arg(func_name, argnum, type)                                                   \
  {                                                                                              \
    lua_pushfstring(L, "%s: argument %d incorrect/missing", mg_command(func_name), argnum);      \
    goto fail;                                                                                   \
  }
%}
