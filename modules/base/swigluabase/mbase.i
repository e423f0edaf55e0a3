// The toolbox's base binding module: arrays, complex numbers, the system
// services, debug channels and files, Lua references, slots and signals,
// settings dumps, macro playback and step data.
%module mbase

%{
#include <stdio.h>

#include "swigluabase/mbase_array.h"
%}

%include "swigext_self.i"
%include "mbase_conv.i"
// No command takes nil for a text: "CMD: argument N is nil", before the
// command would follow a null pointer.
%include "swigext_nil.i"
%apply const char* NOTNIL { const char*, char* };
// A nil or deleted object, or an empty step sequence, directory or signal
// pointer, is refused before a command follows it.
SWIGEXT_SELF_CHECK(SmartStep)
SWIGEXT_SELF_CHECK(SmartData)
SWIGEXT_SELF_CHECK(LuaSignal)
// Indices, extents and int elements of the arrays lose their fractions.
%apply int FRACTION_DROPPED { int };
%include "ptr.i"
%include "swigext_delete.i"
%include "mbase_complex.i"
%include "mbase_array.i"
%include "mbase_ldf.i"
%apply int WHOLE_NUMBER { int };
%include "mbase_macro.i"
%include "mbase_step.i"
%include "mbase_stdsys.i"
%include "mbase_files.i"
%include "mbase_luaobj.i"
%include "swigext_meta.i"
// After the checked collectors are in place (mbase_rows.i says why).
%include "mbase_rows.i"

// A module that imports this one sets its own error handling.
%exception;
