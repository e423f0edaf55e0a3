// The program's end on a termination request (SIGINT, SIGTERM, SIGHUP): the
// same end as a user's, with the view state saved and marked closed.
#pragma once

// Installs the handlers once. A handler only notes the request on a pipe;
// the toolkit's loop reads it and ends the process from there with the
// status a termination by the signal would give (128 + the signal). A close
// of the last window while a Lua chunk runs (a terminal command) ends the
// process the same way, with status 0, from the chunk's watch.
void vx2EndOnTermination();
