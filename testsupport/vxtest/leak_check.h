// The leak check of a sanitizer build, run before the process begins to exit.
//
// The leak checker's own check at exit stops every thread of the process and
// scans it from a tracer. The software GL driver's shader-cache thread is
// stopped by the driver's exit handler just before that check, and a thread
// caught half-way out of the process now and then crashes the tracer
// ("Tracer caught signal 11"), a failure that says nothing about leaks. Run
// here, while every thread is still alive and idle, the check sees the same
// memory (what static objects own is reachable from their globals either way)
// and the check at exit does not run again.
#ifndef VXTEST_LEAK_CHECK_H
#define VXTEST_LEAK_CHECK_H

namespace vxtest {

// Reports leaks and ends the process with the leak checker's exit code if it
// finds any; does nothing in a build without the leak checker, and nothing
// on a second call.
void check_leaks_now();

}  // namespace vxtest

#endif
