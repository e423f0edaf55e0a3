// A class with a second name, for the typed push and cast tests: its
// binding type reads "Thing *|ThingAlias *"; and a method that Lua code
// may override.
%module swigexttest

%include "swigext_virtual.i"

SWIGEXT_VIRTUAL(swigexttest, Shape, describe)

%inline %{
struct Thing {
  int v;
};
typedef Thing ThingAlias;
ThingAlias* thing_alias(Thing* t) { return t; }

int shape_described = 0;
struct Shape {
  void describe() { ++shape_described; }
};
int described() { return shape_described; }
%}
