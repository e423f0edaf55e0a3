// Named debug channels.
//
// A module owns one int variable per channel and registers it under a name.
// Its value before registration is the module's default: 0 off, 2 on for the
// output only, 3 on for the protocol file only, any other value on for both.
// After registration it holds 0 while the channel is off and minus its table
// index while on. Channels can be switched by name before they register.
//
//   static int info = 1;
//   dbgRegister("mymodule", &info);
//   if (dbgDebug(info)) dbgPrintf0("read %d cells\n", n);
//
// Lines on a registered channel begin with its name right-aligned in twelve
// columns, a colon and a blank.
#ifndef STDSYS_DPRINTF_H
#define STDSYS_DPRINTF_H

enum { DBG_NAMELENGTH = 48, DBG_LISTSIZE = 512 };

struct dbgEntry {
  char name[DBG_NAMELENGTH];  // empty marks a free entry
  int* flag;                  // null while only requested, or unregistered
  int request;                // 0 none, 1 switch on, -1 switch off
  int mode;                   // bit 1 output (or redirect), bit 2 protocol file
};

// Index 0 is never used.
extern dbgEntry dbgEntryList[DBG_LISTSIZE + 1];
extern const char* dbgPrefixFormat;

extern "C" int ld_init_dprintf();
void dbgRegister(const char* name, int* flag);
void dbgSet(const char* name, int type);
int dbgDebug(int flag);
void dbgPrintf0(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* dbgName(int flag);
void dbgList();

void dbgPrt(const char* path);
void dbgAPrt(const char* path);
void dbgSPrt(const char* path);
void dbgOut(const char* path);
void dbgSOut(const char* path);
void dbgAOut(const char* path);
void dbgRedirectOutput(void* handle, void (*fn)(void*, const char*));

// Test hook: the table forgets the channel's variable, request and mode, as
// if the name had never been registered or requested. The name keeps its
// slot, so lookups of the names after it are unchanged. The table lives for
// the whole process; tests that run repeated in one process start from here.
void dbgForget(const char* name);

// Prints a character buffer of the numerical routines on "fortran-out".
extern "C" void string_out_(const char* str, int* len);

#endif
