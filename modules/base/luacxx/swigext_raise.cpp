// Hand-written bound commands inside an error scope.
#include "luacxx/swigext_raise.h"

#include <exception>
#include <string>

#include "stdcxx/error.h"

int swigext_raise_scoped(lua_State* L, lua_CFunction command) {
  std::string text;
  try {
    ErrorRaiseScope scope;
    return command(L);
  } catch (ErrorFatal const& e) {
    text = e.text;
  } catch (std::exception const& e) {
    text = e.what();
  }
  // Raised outside the handlers: lua_error unwinds by an exception of its own.
  lua_pushstring(L, text.c_str());
  return lua_error(L);
}
