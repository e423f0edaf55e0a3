#include "wincxx/wmacro.h"

#include <vector>

static std::string level_prefix;
static std::vector<std::string> levels;

void macro_register(LuaObjRef const&, const char*) {}
void macro_register(Signal const&, const char*) {}
void macro_register(Signal2<double, double> const&, const char*) {}

void macro_level_push(const char* name) { levels.push_back(name ? name : ""); }

void macro_level_pop() {
  if (!levels.empty())
    levels.pop_back();
}

std::string macro_level() {
  std::string r;
  if (!level_prefix.empty())
    r = level_prefix + "/";
  for (auto const& l : levels)
    r += l + "/";
  return r;
}

std::string macro_level_prefix() { return level_prefix; }

void macro_level_prefix(const char* prefix) { level_prefix = prefix ? prefix : ""; }
