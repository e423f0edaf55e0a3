// The model toolbox's terminal: a console on the model's own interpreter.
#include "vixmoor_tools/vx2toolbox.h"

#include "wincxx/wincxxdbg.h"

void gToolBoxVixmoor::on_terminal() {
  wDbgPrintf("vixmoor", "gToolBoxVixmoor::on_terminal()\n");
}
