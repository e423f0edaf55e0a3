// Argument kinds of the grid bindings (mgrid, and mgridio, which imports
// it), checked at the binding's edge for every command at once: the base
// module's one set (a nil string is "CMD: argument N is nil", an int is a
// whole number inside the int range). A command whose numbers are meant to
// lose their fractions applies int FRACTION_DROPPED of the same set.
%include "swigext_args.i"
