// The milestone file: fixed-size records, each written at the place its
// number gives it and read back in order.
#include "stdsys/milestone.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "stdsys/dprintf.h"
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

void milestoneFile(const char* name) {
  milestone_init();
  // A cut name would write the records into another file.
  if (!name || std::strlen(name) >= sizeof milestone_file_name) {
    dbgDebug(info);
    dbgPrintf0("file name %s too long, keeping %s\n", name ? name : "(null)", milestone_file_name);
    return;
  }
  std::snprintf(milestone_file_name, sizeof milestone_file_name, "%s", name);
  milestone_num = 0;
}

void milestoneSet(const char* comment) {
  milestone_init();
  FILE* f = std::fopen(milestone_file_name, "a");
  // Raised only with a file to write to: a refusal that a script catches
  // leaves the numbering where it was.
  STDSYS_ASSERT(f, "f=fopen(milestone_file_name,\"a\")");
  ++milestone_num;
  // Record n belongs at (n - 1) * 256, whatever the file holds there: a torn
  // record left by a crash would otherwise shift every later one. What lay
  // beyond came from an earlier run of a stage now done again, so it goes.
  if (ftruncate(fileno(f), static_cast<off_t>(milestone_num - 1) * MILESTONE_RECORD) != 0) {
    // No plain file (a device, a pipe): the record is appended.
  }
  char record[MILESTONE_RECORD + 1];
  std::snprintf(record, sizeof record, "_[%06d]={", milestone_num);
  std::memset(record + prefix_length, ' ', MILESTONE_COMMENT);
  if (comment) {
    size_t n = std::strlen(comment);
    std::memcpy(record + prefix_length, comment, n < size_t(MILESTONE_COMMENT) ? n : size_t(MILESTONE_COMMENT));
  }
  record[MILESTONE_RECORD - sizeeol - 1] = '}';
  record[MILESTONE_RECORD - 1] = '\n';
  std::fwrite(record, 1, MILESTONE_RECORD, f);
  std::fclose(f);
  dbgDebug(info);
  dbgPrintf0("set milestone %06d in %s\n", milestone_num, milestone_file_name);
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
  FILE* f = std::fopen(milestone_file_name, "r");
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
