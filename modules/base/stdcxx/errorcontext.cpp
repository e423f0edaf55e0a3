// Context entries of error reports and the ignore list.
#include <cstdarg>

#include "stdcxx/error.h"

// Formats into the shared ErrorCallStack_buf and copies the result into a new entry, so the next
// call may reuse the buffer. Text beyond 4095 characters is cut. Only the address of the line
// number is kept, so that int must outlive the entry.
static void push_entry(const char* file, int* line, const char* fmt,
                       va_list ap) {
  std::vsnprintf(ErrorCallStack_buf, sizeof ErrorCallStack_buf, fmt, ap);
  ErrorCallStack_list.push_back({line, file ? file : "", ErrorCallStack_buf});
}

ErrorCallStack::ErrorCallStack(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  push_entry("", nullptr, fmt, ap);
  va_end(ap);
}

ErrorCallStack::ErrorCallStack(const char* file, int* line, const char* fmt,
                               ...) {
  va_list ap;
  va_start(ap, fmt);
  push_entry(file, line, fmt, ap);
  va_end(ap);
}

ErrorCallStack::ErrorCallStack(const char* file, int& line, const char* fmt,
                               ...) {
  va_list ap;
  va_start(ap, fmt);
  push_entry(file, &line, fmt, ap);
  va_end(ap);
}

// Drops the newest entry, whichever object made it, so destruction out of order would remove
// another object's context.
ErrorCallStack::~ErrorCallStack() { ErrorCallStack_list.pop_back(); }

// Returns a pointer into the string's own storage: "a/b.lua" gives "b.lua", and a name without a
// slash comes back whole.
static const char* base_name(const std::string& file) {
  std::string::size_type slash = file.rfind('/');
  return file.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// A line cut at the end of its buffer still ends the line, so that the next
// context line starts on a line of its own.
static void end_line(char* line, size_t size, int written) {
  // `written` is the length the full line needed: 4095 fits a 4096-byte buffer, while 4096 means
  // the newline was cut and is put back at index 4094.
  if (written >= 0 && static_cast<size_t>(written) < size) return;
  line[size - 2] = '\n';
  line[size - 1] = '\0';
}

void ErrorCallStackGet(std::string& text) {
  char line[4096];
  // Walks from the newest entry, so the innermost context comes first.
  for (auto e = ErrorCallStack_list.rbegin(); e != ErrorCallStack_list.rend();
       ++e) {
    const char* t = e->text.c_str();
    int n;
    if (!e->line && e->file.empty())
      n = std::snprintf(line, sizeof line, " by: %s\n", t);
    else if (!e->line)
      n = std::snprintf(line, sizeof line, " by: %s (%s)\n", t, base_name(e->file));
    else if (e->file.empty())
      n = std::snprintf(line, sizeof line, " by: %s (line %i)\n", t, *e->line);
    else
      n = std::snprintf(line, sizeof line, " by: %s (%s: %i)\n", t,
                        base_name(e->file), *e->line);
    end_line(line, sizeof line, n);
    text += line;
  }
}

int ErrorCallStackSize() { return int(ErrorCallStack_list.size()); }

void ErrorMsgIgnore(const char* where) {
  // Null or an empty name clears the whole list instead of adding an entry.
  if (!where || !*where) {
    error_ignore_list = nullptr;
    return;
  }
  if (ErrorMsgIgnoreEntry(where)) return;
  if (error_ignore_list.isnull()) error_ignore_list = new std::list<std::string>;
  error_ignore_list->push_back(where);
}

bool ErrorMsgIgnoreEntry(const char* where) {
  if (error_ignore_list.isnull() || !where) return false;
  for (const std::string& name : *error_ignore_list)
    if (name == where) return true;
  return false;
}

// Keeps the pointer, not a copy: the chosen string must stay valid until the destructor emits it
// again.
threadview_grp::threadview_grp(const char* a, const char* b) : name(b ? b : a) {
  sig_threadview_grp_begin(name);
}

threadview_grp::~threadview_grp() { sig_threadview_grp_end(name); }
