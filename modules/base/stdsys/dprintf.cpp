// The channel table, switching and printing.
#include "stdsys/dprintf.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stdsys/file.h"

dbgEntry dbgEntryList[DBG_LISTSIZE + 1];
const char* dbgPrefixFormat = "%12s: ";

static int initflag = 0;
static int Debug = 0;
static FILE* dprotocol = nullptr;
static FILE* doutput = nullptr;  // null: standard output
static void (*OutputFunction)(void*, const char*) = nullptr;
static void* OutputHandle = nullptr;
static char IOBuffer[1024];
static bool reporting_inconsistency = false;

// The module's own channels.
static int dprint = 0;
static int derror = 1;
static int idtrace = 0;
static int f77 = 1;

// Prints on a channel without disturbing the caller's current channel.
static void print_on(int flag, const char* fmt, ...)
    __attribute__((format(printf, 2, 3)));
static void print_on(int flag, const char* fmt, ...) {
  if (!flag) return;
  int saved = Debug;
  char line[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  dbgDebug(flag);
  dbgPrintf0("%s", line);
  Debug = saved;
}

static int mode_of(int value) {
  switch (value) {
    case 0: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 3;
  }
}

extern "C" int ld_init_dprintf() {
  if (initflag) return 0;
  for (dbgEntry& e : dbgEntryList) e = dbgEntry{"", nullptr, 0, 0};
  initflag = 1;
  idtrace = 0;
  dbgRegister("dprintf", &dprint);
  dbgRegister("dprintf-error", &derror);
  dbgRegister("dtrace", &idtrace);
  dbgRegister("fortran-out", &f77);
  return 1;
}

// The entry of a name, taking the first free one for a new name; 0 when the
// name is empty or too long, or the table is full. An empty name would match
// the first free entry without taking it ("-D" followed by a blank on the
// command line), and its request would switch on whichever channel
// registered next.
static int find_entry(const char* name) {
  size_t len = std::strlen(name);
  if (!len) return 0;
  if (len >= DBG_NAMELENGTH) {
    print_on(derror, "name too long, recompile with -DNAMELENGTH>=%d\n", int(len));
    print_on(derror, "cannot register dbg flag %s\n", name);
    return 0;
  }
  for (int i = 1; i <= DBG_LISTSIZE; ++i) {
    dbgEntry& e = dbgEntryList[i];
    if (std::strcmp(e.name, name) == 0) return i;
    if (!e.name[0]) {
      std::memcpy(e.name, name, len + 1);
      return i;
    }
  }
  print_on(derror, "listsize exceeded, recompile with -DLISTSIZE>%d\n", DBG_LISTSIZE);
  print_on(derror, "cannot register dbg flag %s\n", name);
  return 0;
}

void dbgRegister(const char* name, int* flag) {
  ld_init_dprintf();
  int i = find_entry(name);
  if (!i) return;
  dbgEntry& e = dbgEntryList[i];
  e.flag = flag;
  if (!flag) {
    print_on(dprint, "dbg flag %s unregistered\n", name);
    return;
  }
  if (e.request == 1)
    *flag = 1;
  else
    e.mode = mode_of(*flag);
  if (e.request == -1)
    *flag = 0;
  else if (*flag)
    *flag = -i;
  print_on(dprint, "dbg flag %s registered\n", name);
  if (*flag) print_on(dprint, "dbg flag %s enabled\n", name);
}

void dbgForget(const char* name) {
  for (int i = 1; i <= DBG_LISTSIZE; ++i) {
    dbgEntry& e = dbgEntryList[i];
    if (!e.name[0]) return;
    if (std::strcmp(e.name, name) != 0) continue;
    e.flag = nullptr;
    e.request = 0;
    e.mode = 0;
    return;
  }
}

void dbgSet(const char* name, int type) {
  ld_init_dprintf();
  int mode = mode_of(type);
  int i = find_entry(name);
  if (!i) return;
  dbgEntry& e = dbgEntryList[i];
  const char* notice;
  if (type) {
    if (e.flag) *e.flag = -i;
    notice = e.flag ? "dbg flag %s enabled\n" : "dbg flag request %s enabled\n";
    e.request = 1;
    e.mode = mode;
  } else {
    if (e.flag) *e.flag = 0;
    notice = e.flag ? "dbg flag %s disabled\n" : "dbg flag request %s disabled\n";
    e.request = -1;
    e.mode = 0;
  }
  print_on(dprint, notice, name);
}

int dbgDebug(int flag) {
  Debug = flag;
  return flag;
}

// The entry whose variable holds `flag`, or 0 for an inconsistent value.
static int consistent_entry(int flag) {
  int i = -flag;
  if (i < 1 || i > DBG_LISTSIZE) return 0;
  const dbgEntry& e = dbgEntryList[i];
  return e.flag && *e.flag == flag ? i : 0;
}

static void write_output(const char* line) {
  if (OutputFunction) {
    OutputFunction(OutputHandle, line);
    return;
  }
  if (!doutput) doutput = stdout;
  std::fputs(line, doutput);
}

void dbgPrintf0(const char* fmt, ...) {
  if (Debug == 0) return;
  int mode = 3;
  size_t prefix = 0;
  if (Debug < 0) {
    int i = consistent_entry(Debug);
    if (i) {
      mode = dbgEntryList[i].mode;
      if (Debug != f77)  // the name is printed, never read as a format
        prefix = std::snprintf(IOBuffer, sizeof IOBuffer, dbgPrefixFormat,
                               dbgEntryList[i].name);
    } else if (!reporting_inconsistency) {  // the error channel may be the broken one
      reporting_inconsistency = true;
      print_on(derror, "flag inconsistency\n");
      reporting_inconsistency = false;
    }
  }
  if (prefix >= sizeof IOBuffer) prefix = sizeof IOBuffer - 1;
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(IOBuffer + prefix, sizeof IOBuffer - prefix, fmt, ap);
  va_end(ap);
  if ((mode & 2) && dprotocol) std::fputs(IOBuffer, dprotocol);
  if (mode & 1) write_output(IOBuffer);
  if (dprotocol) std::fflush(dprotocol);
  if (doutput) std::fflush(doutput);
}

const char* dbgName(int flag) {
  if (flag >= 0) return nullptr;
  int i = consistent_entry(flag);
  if (!i) {
    print_on(derror, "flag inconsistency\n");
    return nullptr;
  }
  return dbgEntryList[i].name;
}

void dbgList() {
  char line[1024];
  write_output("          name st rq  str *flag      flag\n");
  for (int i = 1; i <= DBG_LISTSIZE; ++i) {
    const dbgEntry& e = dbgEntryList[i];
    if (!e.name[0]) continue;
    int st = e.flag ? (*e.flag != 0) : e.request;
    std::snprintf(line, sizeof line, "%14s  %1d  %1d  0x%02x %04d %p\n", e.name,
                  st, e.request, e.mode, e.flag ? *e.flag : 0,
                  static_cast<void*>(e.flag));
    write_output(line);
  }
  if (doutput) std::fflush(doutput);
}

// A protocol file that cannot be opened is refused with its message and
// leaves none open: the name usually comes from a script, whose mistake
// must not end the process.
static void open_protocol(const char* path, const char* how) {
  if (dprotocol) std::fclose(dprotocol);
  dprotocol = nullptr;
  if (!path) return;
  dprotocol = std::fopen(path, how);
  if (dprotocol) return;
  print_on(derror, "unable to open protocol file %s\n", path);
}

void dbgPrt(const char* path) { open_protocol(path, "w"); }
void dbgAPrt(const char* path) { open_protocol(path, "a"); }

// Refuses to overwrite any existing file but the scratch ".protocol": the
// file is left as it is, no protocol file is open, and the process goes on.
void dbgSPrt(const char* path) {
  if (dprotocol) std::fclose(dprotocol);
  dprotocol = nullptr;
  if (path && std::strcmp(path, ".protocol") != 0 && fileExist(path)) {
    print_on(derror,
             "protocol file \"%s\"already exists, please delete it, aborting ...\n",
             path);
    return;
  }
  open_protocol(path, "w");
}

static void open_output(const char* path, const char* how) {
  FILE* f = nullptr;
  if (path) {
    f = std::fopen(path, how);
    if (!f) {
      print_on(derror, "unable to open output file %s\n", path);
      return;
    }
  }
  if (doutput && doutput != stdout) std::fclose(doutput);
  doutput = f;
}

void dbgOut(const char* path) { open_output(path, "w"); }
void dbgSOut(const char* path) { open_output(path, "w"); }
void dbgAOut(const char* path) { open_output(path, "a"); }

void dbgRedirectOutput(void* handle, void (*fn)(void*, const char*)) {
  OutputFunction = fn;
  OutputHandle = handle;
}

extern "C" void string_out_(const char* str, int* len) {
  int n = *len;
  if (n < 0 || (n > 0 && std::memchr(str, '\0', n))) {
    print_on(f77, "%s\n", str);
    return;
  }
  print_on(derror, "Fortran buffer length %d exceeded\n", n);
  std::abort();
}
