// stdsys_demo: the base module's system services on one command line.
//
//   stdsys_demo [-Dchannel] [-Uchannel] [-switch] [key=value] [load=package] [file...]
//
// Sorts its arguments, opens the base module, prints the switches, pairs and
// files it was given, the tokens of each file, the preference directory, and
// passes or sets a milestone in ./milestones.idx. With load=NAME it loads
// the package NAME.so (found through LD_LIBRARY_PATH), looks up its symbol
// NAME_answer and unloads it again.
#include <cstdio>
#include <cstring>
#include <string>

#include "base_open/base_open.h"
#include "stdsys/args.h"
#include "stdsys/file.h"
#include "stdsys/loader.h"
#include "stdsys/milestone.h"
#include "stdsys/tokenstream.h"

static void print_arguments(int argc, const char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* eq = std::strchr(a, '=');
    if (a[0] == '-' && a[1] != 'D' && a[1] != 'U' && argSwitch(a + 1))
      std::printf("switch %s\n", a + 1);
    else if (a[0] != '-' && eq && eq != a) {
      std::string key(a, eq);
      if (argValue(key.c_str())) std::printf("pair (%s,%s)\n", key.c_str(), eq + 1);
    }
  }
}

static void print_tokens(const char* name) {
  std::printf("file %s\n", name);
  FILE* f = std::fopen(name, "r");
  if (!f) return;
  struct_tks* s = tksCreate(f);
  while (char* t = tksGetToken(s)) std::printf("token \"%s\"\n", t);
  tksDestroy(s);
  std::fclose(f);
}

static const char* status_word(const char* name) {
  for (int i = 1; i < LD_TABLESIZE; ++i)
    if (std::strcmp(ModuleTable[i].name, name) == 0) {
      int s = ModuleTable[i].status;
      return s == LD_NOT_LOADED ? "0 (nold)" : s == LD_STATIC ? "1 (stat)" : "2 (dyn)";
    }
  return "none";
}

static void try_package(const char* name) {
  ldLoadPackage(name);
  std::printf("package %s: status %s\n", name, status_word(name));
  std::string symbol = std::string(name) + "_answer";
  auto answer = reinterpret_cast<int (*)()>(ldGetSymbol(name, symbol.c_str()));
  if (answer) std::printf("symbol %s found: %d\n", symbol.c_str(), answer());
  std::fflush(stdout);
  if (ldIsDynamic(name)) ldUnloadPackage(name);
}

static void milestone() {
  if (milestonePassed())
    std::printf("comment: %s\n", milestoneComment());
  else
    milestoneSet("tokens read");
}

int main(int argc, const char** argv) {
  argProcess(argc, argv, true);  // first, so that -D switches reach the loader's channels
  mod_base_open();
  print_arguments(argc, argv);
  for (int i = 1; argFile(i); ++i) print_tokens(argFile(i));
  const char* pref = filePrefDir();
  std::printf("filePrefDir %s\n", pref ? pref : "(none: HOME is not set)");
  std::fflush(stdout);
  if (argValue("load")) try_package(argValue("load"));
  milestone();
  std::fflush(stdout);
  mod_base_close();
  return 0;
}
