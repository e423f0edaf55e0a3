// The delete commands of a bound class and of its pointer class.
// SWIGEXT_DELETE(Name, T, release) gives delete_<Name>, which takes the
// object or a pointer to it and has what the object holds let go at once
// (release(T*), the module's own), and delete_Ptr<Name> as
// SWIGEXT_DELETE_PTR gives it: it takes the pointer and lets go of its
// object. Each takes its own kinds only: any other object given is a Lua
// error and stays whole (a method looked up on the value would run that
// object's own release). An object released before, or a pointer emptied
// before, is nothing more to do.
%define SWIGEXT_DELETE_PTR(Name, T)
%inline %{
void delete_Ptr##Name(Ptr<T >* p) { if (p) *p = Ptr<T >(); }
%}
%enddef

%define SWIGEXT_DELETE(Name, T, release)
%inline %{
void delete_##Name(T* o) { if (o) release(o); }
void delete_##Name(Ptr<T >* p) { if (p && p->get()) release(p->get()); }
%}
SWIGEXT_DELETE_PTR(Name, T)
%enddef
