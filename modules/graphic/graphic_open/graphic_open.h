// Start-up hooks of the graphic module. The application shell calls them
// like those of the other modules; the graphic module needs no work there.
#pragma once

int mod_graphic_initialized();
// Called once at start-up, right after the base module's hook.
void mod_graphic_open();
void mod_graphic_close();
