// Whether a Lua number may become a C++ integer: the range tests every
// binding module makes before it casts (outside them the cast is undefined).
#ifndef SWIGLUABASE_SWIGEXT_NUMBER_H
#define SWIGLUABASE_SWIGEXT_NUMBER_H

#include <cmath>

// NaN fails both comparisons, so it is out of range too.
inline bool swigext_int_ok(double n) { return n > -2147483649.0 && n < 2147483648.0; }
inline bool swigext_uint_ok(double n) { return n > -1.0 && n < 4294967296.0; }
inline bool swigext_uchar_ok(double n) { return n > -1.0 && n < 256.0; }
inline bool swigext_whole(double n) { return n == std::trunc(n); }

#endif
