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

// A module that imports this one sets its own error handling.
%exception;
