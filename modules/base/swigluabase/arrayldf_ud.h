// The array handlers of data files in the form the data-file reader calls
// them: the user data is the Lua value (a binding userdata) of a Ptr to the
// array, cast by the handler to its own array class. A value of any other
// class leaves everything untouched; the handler reports it and returns 1.
// LineDoneF answers at the end of a block whether it filled every row of
// the array (0), left rows unset (reported, 1; they are set to 0) or had
// more lines than the array has rows (reported, 2).
#ifndef SWIGLUABASE_ARRAYLDF_UD_H
#define SWIGLUABASE_ARRAYLDF_UD_H

#include <cstdio>

#define MB_LINE_HANDLERS(t, r)                                                   \
  int t##a##r##LineHandlerV(void* userdata, int line, int ntok, char const** tok); \
  int t##a##r##LineHandlerF(void* userdata, int line, int ntok, char const** tok); \
  int t##a##r##LineDoneF(void* userdata, int nlines);

MB_LINE_HANDLERS(d, 1)
MB_LINE_HANDLERS(d, 2)
MB_LINE_HANDLERS(i, 1)
MB_LINE_HANDLERS(i, 2)
#undef MB_LINE_HANDLERS

#define MB_XDR_HANDLERS(t)                    \
  int t##a1XDRHandler(void* userdata, FILE* f); \
  int t##a2XDRHandler(void* userdata, FILE* f); \
  int t##a3XDRHandler(void* userdata, FILE* f); \
  int t##a4XDRHandler(void* userdata, FILE* f); \
  int t##a5XDRHandler(void* userdata, FILE* f);

MB_XDR_HANDLERS(d)
MB_XDR_HANDLERS(i)
#undef MB_XDR_HANDLERS

#endif
