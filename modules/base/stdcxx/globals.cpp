// The process-wide signals, defined in one place so that they are created
// in this order before main runs and destroyed in the reverse order.
#include "stdcxx/sig.h"

Signal sig_idle;
Signal sig_init;
Signal sig_exit;
Signal1<ErrorMsg&> sig_error;
Signal1<char const*> sig_threadview_grp_begin;
Signal1<char const*> sig_threadview_grp_end;
