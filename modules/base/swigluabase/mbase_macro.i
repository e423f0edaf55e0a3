// The playback commands of the macro recorder. mcr_obj picks its form by the
// second argument: a boolean, else a number (or a string that reads as one),
// else a string.
%{
#include "luacxx/macro.h"
%}

void mcr_version(const char* version);
void mcr_obj_nil(const char* key);
void mcr_obj(const char* key, bool value);
void mcr_obj(const char* key, double value);
void mcr_obj(const char* key, const char* value);
void mcr_sig(const char* key);
void mcr_sig(const char* key, double a, double b);
bool mcr_registered(const char* key);

// A macro text calls the commands by their plain names.
%luacode %{
for _, name in ipairs({"mcr_version", "mcr_obj", "mcr_obj_nil", "mcr_sig", "mcr_registered"}) do
  _G[name] = mbase[name]
end
%}
