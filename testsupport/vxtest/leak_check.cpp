// The sanitizer build's leak check, run before the process exits.
#include "vxtest/leak_check.h"

#include "vxtest/sanitizer.h"

#ifdef VX_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace vxtest {

void check_leaks_now() {
#ifdef VX_ADDRESS_SANITIZER
  __lsan_do_leak_check();
#endif
}

}  // namespace vxtest
