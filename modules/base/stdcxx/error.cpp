// Emitting reports, composing their text and stopping the program.
#include "stdcxx/error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool error_msg_in_process = false;
ErrorStopType error_stop_method = ErrorStopExit;
char ErrorMsg_buf[4096];
char ErrorCallStack_buf[4096];

namespace {
int error_raise_depth = 0;
}

ErrorRaiseScope::ErrorRaiseScope() { ++error_raise_depth; }
ErrorRaiseScope::~ErrorRaiseScope() { --error_raise_depth; }
bool ErrorRaising() { return error_raise_depth > 0; }

// A report made apart is no error of the bound command around it either.
ErrorCallStackApart::ErrorCallStackApart() : raise_depth(error_raise_depth) {
  kept.swap(ErrorCallStack_list);
  error_raise_depth = 0;
}

ErrorCallStackApart::~ErrorCallStackApart() {
  ErrorCallStack_list.swap(kept);
  error_raise_depth = raise_depth;
}

ErrorMsg::ErrorMsg(const char* w, bool f, const char* fmt, ...)
    : emitted(false), where(w ? w : ""), msg(ErrorMsg_buf), fatal(f) {
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(ErrorMsg_buf, sizeof ErrorMsg_buf, fmt, ap);
  va_end(ap);
  emit();
}

ErrorMsg::ErrorMsg(const char* w, const char* m, bool f)
    : emitted(false), where(w ? w : ""), msg(m), fatal(f) {
  emit();
}

void ErrorMsg::emit() {
  if (emitted) vx_assert_fail("!ErrorMsg_emitted", "emit", __FILE__, __LINE__);
  emitted = true;
  if (!sig_error.isconnected()) error_handler_default = new ErrorHandlerDefault;
  error_msg_in_process = true;
  bool ignored = ErrorMsgIgnoreEntry(where);
  if (ignored) text += "(ignored)\n";
  sig_error(*this);
  if (fatal && !ignored && ErrorRaising()) {
    // The caller's script gets the report; publishing it too would show it
    // twice when the script does not catch it.
    error_msg_in_process = false;
    ErrorFatal raised{text};
    while (!raised.text.empty() && raised.text.back() == '\n') raised.text.pop_back();
    throw raised;
  }
  ErrorPublisherEnsure();
  Ptr<ErrorPublisher> publisher = error_publisher;  // may replace itself
  publisher->publish(*this);
  if (!fatal || ignored) {
    error_msg_in_process = false;
    return;
  }
  stop();
}

void ErrorPublisherEnsure() {
  if (error_publisher.isnull()) error_publisher = new ErrorPublisherFile;
}

void ErrorMsg::stop() {
  // abort() and a debugger stop leave buffered output unwritten: the report
  // would never reach a standard output that is a pipe or a file.
  std::fflush(nullptr);
  switch (error_stop_method) {
    case ErrorStopExit:
    case ErrorStopExitFailure:
      std::exit(1);
    case ErrorStopAbort:
      std::abort();
    case ErrorStopDebugger:
      vx_assert_fail("start_a_debugger", "emit", __FILE__, __LINE__);
  }
  vx_assert_fail("ErrorStop()==0", "emit", __FILE__, __LINE__);
}

void ErrorMessageDefault(std::string& text, const char* where, const char* msg) {
  // A report that comes back as the text of another (a script's error
  // raised from a report) is whole already: its place and its context
  // lines are not given twice.
  if (msg && std::strncmp(msg, "ErrorMsg at ", 12) == 0) {
    text += msg;
    if (text.empty() || text.back() != '\n') text += "\n";
    return;
  }
  text += "ErrorMsg at ";
  text += where;
  if (msg) {
    text += ": ";
    text += msg;
  }
  text += "\n";
  if (!ErrorCallStack_list.empty()) ErrorCallStackGet(text);
}

ErrorHandlerDefault::ErrorHandlerDefault()
    : ErrorHandler<ErrorHandlerDefault>(this, &ErrorHandlerDefault::on_handler) {}

void ErrorHandlerDefault::on_handler(ErrorMsg& m) {
  ErrorMessageDefault(m.text, m.where, m.msg);
}

ErrorPublisherFile::ErrorPublisherFile()
    : file(nullptr), to_stdout(true), to_stderr(false) {}

ErrorPublisherFile::~ErrorPublisherFile() {
  if (file) std::fclose(file);
}

void ErrorPublisherFile::publish(ErrorMsg& m) {
  if (to_stdout) std::fprintf(stdout, "\n%s\n", m.text.c_str());
  if (to_stderr) std::fprintf(stderr, "\n%s\n", m.text.c_str());
  if (file) {
    std::fprintf(file, "\n%s\n", m.text.c_str());
    std::fflush(file);
  }
}

void ErrorPublisherFile::publish_to_file(const char* path, bool append) {
  if (file) std::fclose(file);
  file = std::fopen(path, append ? "a" : "w");
}

bool ErrorMsgInProcess() { return error_msg_in_process; }
ErrorStopType ErrorStop() { return error_stop_method; }
void ErrorStop(ErrorStopType method) { error_stop_method = method; }
