// Argument checks of a binding module at its edge, one typemap per kind, so
// that no command casts a number that does not fit or follows a nil string:
// whole numbers within the int (or unsigned int) range for the integers, a
// string (never nil) for texts, character arrays and characters, a number
// cell (never nil) for a number pointer. A module %includes (or
// %imports) this before the declarations it wraps; a command whose numbers
// are meant to lose their fractions applies int FRACTION_DROPPED to them. A
// module that refuses nil only for some names includes swigext_nil.i alone
// and applies its typemaps to them.
%include "swigext_int.i"
// The range tests for the module's own code too (before its first wrapper).
%fragment("swigext_number");
%apply int WHOLE_NUMBER { int };
%apply short WHOLE_NUMBER { short };
%apply unsigned int WHOLE_NUMBER { unsigned int };
%apply unsigned short WHOLE_NUMBER { unsigned short };

%include "swigext_nil.i"
%apply const char* NOTNIL { const char*, char* };
%apply char NOTNIL[ANY] { char [ANY] };
%apply char NOTNIL { char };

%include "swigext_cells.i"
%apply int* CELL { int*, short*, unsigned int* };
%apply long* CELL { long* };
%apply float* CELL { float* };
%apply double* CELL { double* };
