// Start-up hooks of the graphic module: nothing to set up or tear down.
#include "graphic_open/graphic_open.h"

int mod_graphic_initialized() {
  return 0;
}

void mod_graphic_open() {}

void mod_graphic_close() {}
