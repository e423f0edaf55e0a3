// The command line of a program, sorted once into debug-channel switches
// ("-Dname" on, "-Uname" off), named switches ("-name"; never a pair, even
// with "="), key=value pairs (split at the first "=") and file names.
// Queries before argProcess find nothing and give their defaults.
#ifndef STDSYS_ARGS_H
#define STDSYS_ARGS_H

#include <string>
#include <vector>

struct arg_value_type {
  std::string key;    // before the first "="
  std::string value;  // after it; may hold further "="
};

// Only the first call in a process sorts; an empty key or (with
// check_files) an unreadable file is a fatal report of module "stdsys".
void argProcess(int argc, const char** argv, bool check_files = true);
int argC();
const char* argCommand();
// File argument i, counted from 1; null outside 1..number of files.
const char* argFile(int i);
bool argSwitch(const char* name);
const char* argValue(const char* key);
const char* argSValue(const char* key, const char* dflt);
double argDValue(const char* key, double dflt);
int argIValue(const char* key, int dflt);

// Forgets the sorted arguments (tests only).
void argReset();

#endif
