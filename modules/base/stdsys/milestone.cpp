// The milestone file: fixed-size records, each written at the place its
// number gives it and read back in order.
#include "stdsys/milestone.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "stdsys/nowaitopen.h"
#include "stdsys/sysassert.h"

static int initialized = 0;
static char milestone_file_name[256];
static int milestone_num = 0;
static int sizeeol = 1;
static char milestone_buffer[MILESTONE_RECORD + 1];
static char* milestone_comment = nullptr;
static int info = 1;  // "milestone"

static const int prefix_length = 11;  // "_[000001]={"

static void milestone_init() {
  if (initialized) return;
  initialized = 1;
  std::snprintf(milestone_file_name, sizeof milestone_file_name, "%s", "milestones.idx");
  milestone_num = 0;
  sizeeol = 1;
  dbgRegister("milestone", &info);
}

void milestoneReset() {
  milestone_init();
  milestone_num = 0;
}

// A report of module "stdsys": fatal only while a bound command runs, where
// it becomes the calling script's error; a C++ caller gets -1 back.
static int milestone_error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
static int milestone_error(const char* fmt, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  ErrorMsg("stdsys", ErrorRaising(), "%s", text);
  return -1;
}

// A cut name would write the records into another file, and keeping the
// old one would mix two computations' stages: after a refused name there
// is no file until a name is taken (nothing is passed, nothing is set).
static void forget_file() {
  milestone_file_name[0] = '\0';
  milestone_num = 0;
  milestone_comment = nullptr;
}

int milestoneFile(const char* name) {
  milestone_init();
  size_t const n = name ? std::strlen(name) : 0;
  if (n == 0) {
    forget_file();
    return milestone_error("milestoneFile: no file name");
  }
  if (n >= sizeof milestone_file_name) {
    forget_file();
    return milestone_error("milestoneFile: the file name \"%.300s%s\" has %zu characters, more than %zu", name,
                           n > 300 ? "..." : "", n, sizeof milestone_file_name - 1);
  }
  std::snprintf(milestone_file_name, sizeof milestone_file_name, "%s", name);
  milestone_num = 0;
  return 0;
}

static void fill_record(char* record, int num, const char* comment) {
  std::snprintf(record, MILESTONE_RECORD + 1, "_[%06d]={", num);
  std::memset(record + prefix_length, ' ', MILESTONE_COMMENT);
  if (comment) {
    size_t n = std::strlen(comment);
    std::memcpy(record + prefix_length, comment, n < size_t(MILESTONE_COMMENT) ? n : size_t(MILESTONE_COMMENT));
  }
  record[MILESTONE_RECORD - sizeeol - 1] = '}';
  record[MILESTONE_RECORD - 1] = '\n';
}

// Writes record `num` at `at` where it ends the file; the system's error
// number when the record was not kept, else 0.
static int write_record(FILE* f, int num, const char* comment, off_t at) {
  struct stat st;
  bool const plain = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
  // Record n belongs at (n - 1) * 256, whatever the file holds there: a torn
  // record left by a crash would otherwise shift every later one. What lay
  // beyond came from an earlier run of a stage now done again, so it goes.
  // No plain file (a device, a pipe): the record is appended.
  if (plain && ftruncate(fileno(f), at) != 0) return errno;
  char record[MILESTONE_RECORD + 1];
  fill_record(record, num, comment);
  int error = 0;
  if (std::fwrite(record, 1, MILESTONE_RECORD, f) != MILESTONE_RECORD || std::fflush(f) != 0) error = errno;
  if (error && plain && ftruncate(fileno(f), at) != 0) {
    // The part of the record that got out reads as a torn one, which the
    // next record's write cuts away.
  }
  return error;
}

int milestoneSet(const char* comment) {
  milestone_init();
  if (!milestone_file_name[0]) return milestone_error("milestoneSet: no milestone file: the name given last was refused");
  int const num = milestone_num + 1;
  // Six digits number a record: a seventh would push the comment's "{" out
  // of its place, and the next run would stop on the record set here.
  if (num > MILESTONE_LAST) {
    return milestone_error("milestoneSet: milestone %d not kept in %s: a milestone file holds at most %d", num,
                           milestone_file_name, int(MILESTONE_LAST));
  }
  // A FIFO nobody reads is a file that cannot be opened, not a wait.
  FILE* f = fileOpenNoWait(milestone_file_name, "a");
  // Raised only with a file to write to: a refusal that a script catches
  // leaves the numbering where it was.
  STDSYS_ASSERT(f, "f=fopen(milestone_file_name,\"a\")");
  int error = write_record(f, num, comment, static_cast<off_t>(num - 1) * MILESTONE_RECORD);
  if (std::fclose(f) != 0 && !error) error = errno;
  if (error) {
    return milestone_error("milestoneSet: milestone %06d not kept in %s: %s", num, milestone_file_name,
                           std::strerror(error));
  }
  milestone_num = num;
  dbgDebug(info);
  dbgPrintf0("set milestone %06d in %s\n", milestone_num, milestone_file_name);
  return 0;
}

// The whole records in the file.
static long records_in(FILE* f) {
  if (fseeko(f, 0, SEEK_END) != 0) return 0;
  off_t size = ftello(f);
  return size < 0 ? 0 : static_cast<long>(size / MILESTONE_RECORD);
}

static bool read_record(FILE* f, int n) {
  off_t at = static_cast<off_t>(n - 1) * MILESTONE_RECORD;
  if (fseeko(f, at, SEEK_SET) != 0) return false;
  return std::fread(milestone_buffer, 1, MILESTONE_RECORD, f) == MILESTONE_RECORD;
}

int milestonePassed() {
  milestone_init();
  // A FIFO nobody writes holds no records: it is not waited for.
  FILE* f = fileOpenNoWait(milestone_file_name, "r");
  if (!f) return 0;
  if (records_in(f) < milestone_num + 1 || !read_record(f, milestone_num + 1)) {
    std::fclose(f);
    milestone_comment = nullptr;
    return 0;
  }
  std::fclose(f);
  milestone_buffer[MILESTONE_RECORD] = '\0';
  int num_read = -1;
  STDSYS_ASSERT(milestone_buffer[11 - 1] == '{', "milestone_buffer[11-1]=='{'");
  STDSYS_ASSERT(milestone_buffer[256 - sizeeol - 1] == '}', "milestone_buffer[256-sizeeol-1]=='}'");
  if (std::sscanf(milestone_buffer, "_[%06d]={", &num_read) != 1) num_read = -1;
  STDSYS_ASSERT(num_read == (milestone_num + 1), "num_read==(milestone_num+1)");
  int end = MILESTONE_RECORD - sizeeol - 1;
  milestone_buffer[end] = '\0';
  while (end > prefix_length && milestone_buffer[end - 1] == ' ') milestone_buffer[--end] = '\0';
  milestone_comment = milestone_buffer + prefix_length;
  ++milestone_num;
  dbgDebug(info);
  dbgPrintf0("passed milestone %06d in %s\n", milestone_num, milestone_file_name);
  return milestone_num;
}

int milestoneNum() {
  milestone_init();
  return milestone_num;
}

const char* milestoneComment() {
  milestone_init();
  return milestone_comment;
}
