// A class with a second name, for the typed push and cast tests: its
// binding type reads "Thing *|ThingAlias *".
%module swigexttest
%inline %{
struct Thing {
  int v;
};
typedef Thing ThingAlias;
ThingAlias* thing_alias(Thing* t) { return t; }
%}
