// The user test a program gets when it defines none of its own: nothing is
// unsuitable. Weak, and alone in its file, so that the linker takes it from
// the library only when no other definition is there.
#include "triangle/triangle.h"

extern "C" __attribute__((weak)) int triunsuitable(REAL*, REAL*, REAL*, REAL) { return 0; }
