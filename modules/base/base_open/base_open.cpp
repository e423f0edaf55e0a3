// The base module's opener and closer.
#include "base_open/base_open.h"

#include "luacxx/luacxxu.h"
#include "pmp/pmp.h"
#include "stdcxx/error.h"
#include "stdsys/fpu.h"
#include "stdsys/loader.h"
#include "stdsys/mathext.h"

void mod_base_open() {
  // From here on every report is composed by the default handler.
  if (error_handler_default.isnull()) error_handler_default = new ErrorHandlerDefault;
  ld_init_loader();
  ld_register_static("fpu");
  ld_init_fpu();
  // ld_init_fpu registered "mathext" already; the table then holds it twice.
  ld_init_loader();
  ld_register_static("mathext");
  ld_init_mathext();
  pmp_init(0, 0, 0);
}

void mod_base_close() {
  pmp_exit();
  luacxx_lua_state_close();
}

int mod_base_initialized() { return 0; }
