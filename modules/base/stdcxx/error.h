// Error reporting.
//
// Every failure is reported by constructing an ErrorMsg; the constructor
// emits it at once. Handlers connected to `sig_error` compose the text, the
// current publisher shows it, and a fatal report then stops the program
// (exit status 1), unless its module is on the ignore list or the publisher
// cleared `fatal`. Live ErrorCallStack entries add " by: " context lines.
// Errors are thrown only while an ErrorRaiseScope lives (a command called
// from a script): a fatal report then becomes an ErrorFatal for the caller.
#ifndef STDCXX_ERROR_H
#define STDCXX_ERROR_H

#include <cstdio>
#include <cstring>
#include <list>
#include <string>

#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"

class ErrorMsg {
 public:
  bool emitted;
  const char* where;  // reporting module, never null
  const char* msg;    // may be null
  bool fatal;         // read again after publishing
  std::string text;

  // Formats into the shared buffer ErrorMsg_buf (valid until the next
  // formatted report), then emits.
  ErrorMsg(const char* where, bool fatal, const char* fmt, ...)
      __attribute__((format(printf, 4, 5)));
  ErrorMsg(const char* where, const char* msg, bool fatal);
  ErrorMsg(ErrorMsg const&) = delete;
  ErrorMsg& operator=(ErrorMsg const&) = delete;

  void emit();

 private:
  void stop();
};

enum ErrorStopType : int {
  ErrorStopExit = 0,         // exit with status 1: a failure never reads as success
  ErrorStopExitFailure = 1,  // exit with status 1
  ErrorStopAbort = 2,        // abort()
  ErrorStopDebugger = 3      // failed assertion "start_a_debugger"
};

struct ErrorCallStack_type {
  int* line;  // read when a report is composed; may be null
  std::string file;
  std::string text;
};

// A context entry for every report composed while it lives; strictly last
// in, first out, so these are local variables.
// Beware: ErrorCallStack("x %d %s", n, "s") with an int variable n selects
// the (file, line, fmt) form.
class ErrorCallStack {
 public:
  ErrorCallStack(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  ErrorCallStack(const char* file, int* line, const char* fmt, ...)
      __attribute__((format(printf, 4, 5)));
  ErrorCallStack(const char* file, int& line, const char* fmt, ...)
      __attribute__((format(printf, 4, 5)));
  ~ErrorCallStack();
  ErrorCallStack(ErrorCallStack const&) = delete;
  ErrorCallStack& operator=(ErrorCallStack const&) = delete;
};

// Keeps the context entries of the code that runs around it out of the
// reports made for its lifetime, and such a report from turning into an
// error of a bound command around it: events handled while a chunk runs (a
// menu action) are not the chunk's doing. All comes back at its end.
class ErrorCallStackApart {
 public:
  ErrorCallStackApart();
  ~ErrorCallStackApart();
  ErrorCallStackApart(ErrorCallStackApart const&) = delete;
  ErrorCallStackApart& operator=(ErrorCallStackApart const&) = delete;

 private:
  std::list<ErrorCallStack_type> kept;
  int raise_depth;
};

// Base of error handlers: calls object->handler for every report whose
// module matches `where` (all reports when it is null) for its lifetime.
template <class T>
class ErrorHandler {
 public:
  T* object;
  void (T::*handler)(ErrorMsg&);
  const char* where;
  Slot1<ErrorHandler<T>, ErrorMsg&> slot;

  ErrorHandler(T* obj, void (T::*h)(ErrorMsg&), const char* w = nullptr)
      : object(obj), handler(h), where(w),
        slot(this, &ErrorHandler::error_filter) {
    sig_error.connect(slot);
  }
  ErrorHandler(ErrorHandler const&) = delete;
  ErrorHandler& operator=(ErrorHandler const&) = delete;

  void error_filter(ErrorMsg& m) {
    if (where && std::strcmp(where, m.where) != 0) return;
    (object->*handler)(m);
  }
};

class ErrorHandlerDefault : public ErrorHandler<ErrorHandlerDefault> {
 public:
  ErrorHandlerDefault();
  void on_handler(ErrorMsg& m);
};

class ErrorPublisher {
 public:
  virtual void publish(ErrorMsg& m) = 0;
  virtual ~ErrorPublisher() {}
};

class ErrorPublisherFile : public ErrorPublisher {
 public:
  FILE* file;  // log file, null when none
  bool to_stdout;
  bool to_stderr;
  ErrorPublisherFile();
  ~ErrorPublisherFile() override;
  ErrorPublisherFile(ErrorPublisherFile const&) = delete;
  ErrorPublisherFile& operator=(ErrorPublisherFile const&) = delete;
  void publish(ErrorMsg& m) override;
  // Closes an open log, then opens path ("a" or "w"); null when that fails.
  void publish_to_file(const char* path, bool append);
};

// Announces the begin and end of a named group of work.
class threadview_grp {
 public:
  const char* name;
  threadview_grp(const char* a, const char* b);
  ~threadview_grp();
  threadview_grp(threadview_grp const&) = delete;
  threadview_grp& operator=(threadview_grp const&) = delete;
};

// The composed text of a fatal report raised inside an ErrorRaiseScope. Not
// a std::exception, so that no handler of library failures takes it for one
// of its own.
struct ErrorFatal {
  std::string text;
};

// While one lives, a fatal report is composed as always but neither
// published nor ending the program: it is thrown as ErrorFatal, which the
// script binding turns into an error of the calling script (so a protected
// call catches it and an interactive session lives on). Scopes nest.
class ErrorRaiseScope {
 public:
  ErrorRaiseScope();
  ~ErrorRaiseScope();
  ErrorRaiseScope(ErrorRaiseScope const&) = delete;
  ErrorRaiseScope& operator=(ErrorRaiseScope const&) = delete;
};
bool ErrorRaising();

void ErrorMessageDefault(std::string& text, const char* where, const char* msg);
void ErrorCallStackGet(std::string& text);
int ErrorCallStackSize();
void ErrorMsgIgnore(const char* where);
bool ErrorMsgIgnoreEntry(const char* where);
bool ErrorMsgInProcess();
ErrorStopType ErrorStop();
void ErrorStop(ErrorStopType method);

extern Ptr<ErrorHandlerDefault> error_handler_default;
extern Ptr<ErrorPublisher> error_publisher;
// Makes the default publisher (the standard streams) where none is set yet:
// the one a report would make.
void ErrorPublisherEnsure();
extern bool error_msg_in_process;
extern ErrorStopType error_stop_method;
extern Ptr<std::list<std::string>> error_ignore_list;
extern std::list<ErrorCallStack_type> ErrorCallStack_list;
extern char ErrorMsg_buf[4096];
extern char ErrorCallStack_buf[4096];

#endif
