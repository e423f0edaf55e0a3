// Sorting the command line and answering queries on it.
#include "stdsys/args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "stdsys/file.h"

static int nargs = 0;
static std::string arg_command;  // empty until the arguments were sorted
static std::vector<std::string> arg_switches;
static std::vector<arg_value_type> arg_values;
static std::vector<std::string> arg_files;

void argReset() {
  nargs = 0;
  arg_command.clear();
  arg_switches.clear();
  arg_values.clear();
  arg_files.clear();
}

static void sort_dash(const char* a) {
  if (a[1] == 'D')
    dbgSet(a + 2, 1);
  else if (a[1] == 'U')
    dbgSet(a + 2, 0);
  else
    arg_switches.push_back(a + 1);
}

static void sort_pair(const char* a, const char* eq) {
  // The report returns only when a publisher cleared its fatal flag; the
  // pair is then kept with an empty key.
  if (eq == a) ErrorMsg("stdsys", true, "unable to parse argument %s\n", a);
  arg_values.push_back(arg_value_type{std::string(a, eq), std::string(eq + 1)});
}

static void sort_file(const char* a, bool check_files) {
  if (check_files) {
    FILE* f = std::fopen(a, "r");
    if (f)
      std::fclose(f);
    else
      ErrorMsg("stdsys", true, "unable to open file %s\n", a);
  }
  arg_files.push_back(a);
}

void argProcess(int argc, const char** argv, bool check_files) {
  ErrorCallStack context("argProcess(argc=%d,argv)", argc);
  fileInit(argc, argv);
  if (!arg_command.empty() || argc < 1 || !argv || !argv[0]) return;
  nargs = argc;
  arg_command = argv[0];
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!a) continue;
    const char* eq = std::strchr(a, '=');
    if (a[0] == '-')
      sort_dash(a);
    else if (eq)
      sort_pair(a, eq);
    else
      sort_file(a, check_files);
  }
}

int argC() { return nargs; }
const char* argCommand() { return arg_command.c_str(); }

const char* argFile(int i) {
  ErrorCallStack context("argFile(i=%d)", i);
  if (i < 1 || i > static_cast<int>(arg_files.size())) return nullptr;
  return arg_files[i - 1].c_str();
}

bool argSwitch(const char* name) {
  for (const std::string& s : arg_switches)
    if (s == name) return true;
  return false;
}

const char* argValue(const char* key) {
  for (const arg_value_type& v : arg_values)
    if (v.key == key) return v.value.c_str();
  return nullptr;
}

const char* argSValue(const char* key, const char* dflt) {
  const char* v = argValue(key);
  return v ? v : dflt;
}

double argDValue(const char* key, double dflt) {
  const char* v = argValue(key);
  return v ? std::atof(v) : dflt;
}

int argIValue(const char* key, int dflt) {
  const char* v = argValue(key);
  return v ? std::atoi(v) : dflt;
}
