// The process-wide signals and error-reporting state, defined in one place
// so that they are created in this order before main runs and destroyed in
// the reverse order. The signals and pointers need no code to start: their
// default constructors are constexpr, so they are ready even for code that
// runs while other sources are being initialised.
#include "stdcxx/error.h"
#include "stdcxx/sig.h"

Signal sig_idle;
Signal sig_init;
Signal sig_exit;
Ptr<std::list<std::string>> error_ignore_list;
Signal1<ErrorMsg&> sig_error;
std::list<ErrorCallStack_type> ErrorCallStack_list;
Ptr<ErrorPublisher> error_publisher;
Ptr<ErrorHandlerDefault> error_handler_default;
Signal1<char const*> sig_threadview_grp_begin;
Signal1<char const*> sig_threadview_grp_end;
