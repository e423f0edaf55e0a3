// Array classes and their bindings to spaces, grids and partitions, and the
// node arrays of a grid.
#include "grid/arrayclass.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "stdcxx/error.h"

namespace {

// Gives the Ptr<ArrayClass> that the setters for the derived type take, so each base overload
// below reaches its working version instead of calling itself.
Ptr<ArrayClass> cast(Ptr<ArrayClassBase> const& ac) { return PtrCast<ArrayClass, ArrayClassBase>(ac); }

// Yields a plain pointer that owns nothing: it may be used only while the array still holds its
// class. An array without a class gives null.
template <class A>
ArrayClass* class_of(Ptr<A> const& a) {
  return a->aclass ? ptr_dynamic_cast<ArrayClass>(a->aclass) : nullptr;
}

// Null as soon as one link is absent: class, partition or its start array. The result points into
// the partition's own storage, so it must not outlive that partition.
template <class A>
int* parts(Ptr<A> const& a) {
  ArrayClass* c = class_of(a);
  if (!c || !c->partition || !c->partition->start) return nullptr;
  return c->partition->start->v + c->partition->start->acs.offset;
}

// An array without a partition counts as one part although parts() gives null for it, so a count
// of 1 doesn't promise a start table.
template <class A>
int nparts(Ptr<A> const& a) {
  ArrayClass* c = class_of(a);
  if (!c || !c->partition) return 1;
  return c->partition->nparts;
}

}  // namespace

Ptr<ArrayClassBase> acCreate(Ptr<gSpace> const& space) {
  Ptr<ArrayClass> ac(new ArrayClass);
  acSetSpace(ac, space);
  return ac;
}

// A non-empty space also decides the grid, which ends up empty if the space has none. An empty
// space only unbinds gs and leaves the grid as it was.
void acSetSpace(Ptr<ArrayClass> const& ac, Ptr<gSpace> const& space) {
  ac->gs = Ptr<gSpace>();
  if (!space) return;
  ac->gs = space;
  ac->grid = Ptr<Grid>();
  if (space->grid) ac->grid = space->grid;
}

void acSetPartition(Ptr<ArrayClass> const& ac, Ptr<Partition> const& partition) {
  ac->partition = partition;
  // Printed whenever a space is bound, without comparing it to the partition; the space stays
  // bound.
  if (ac->gs) printf("\nWARNING: ac->gs could be inconsistent\n");
}

void acSetRegionSpecies(Ptr<ArrayClass> const& ac, Ptr<TArray2<int>> const& table) { ac->region_species = table; }

void acSetGrid(Ptr<ArrayClass> const& ac, Ptr<Grid> const& grid) {
  ac->grid = grid;
  // Grids are compared by identity, so an equal copy of the space's grid still releases the space.
  if (ac->gs && ac->gs->grid.get() != ac->grid.get()) {
    ac->gs = Ptr<gSpace>();
    printf("\nWARNING: inconsistent ac->gs was released\n");
  }
}

void acSetSpace(Ptr<ArrayClassBase> const& ac, Ptr<gSpace> const& space) { acSetSpace(cast(ac), space); }
void acSetPartition(Ptr<ArrayClassBase> const& ac, Ptr<Partition> const& p) { acSetPartition(cast(ac), p); }
void acSetRegionSpecies(Ptr<ArrayClassBase> const& ac, Ptr<TArray2<int>> const& t) { acSetRegionSpecies(cast(ac), t); }
void acSetGrid(Ptr<ArrayClassBase> const& ac, Ptr<Grid> const& g) { acSetGrid(cast(ac), g); }

int* da1Parts(Ptr<TArray1<double>> const& a) { return parts(a); }
int* da2Parts(Ptr<TArray2<double>> const& a) { return parts(a); }
int da1NParts(Ptr<TArray1<double>> const& a) { return nparts(a); }
int da2NParts(Ptr<TArray2<double>> const& a) { return nparts(a); }

// Returns the member itself, not a copy: the reference follows a later acSetSpace and ends with
// the class.
Ptr<gSpace> const& acGetSpace(Ptr<ArrayClassBase> const& ac) { return ptr_dynamic_cast<ArrayClass>(ac)->gs; }

Ptr<TArray1<double>> da1CreateNode(Ptr<Grid> g) {
  Ptr<gSpace> space = gsCreateFV(g, gNode);
  if (!space) return Ptr<TArray1<double>>();
  Ptr<TArray1<double>> a(new TArray1<double>(space->TotalNumberOfDOF()));
  a->aclass = acCreate(space);
  return a;
}

Ptr<TArray2<double>> da2CreateNode(Ptr<Grid> g, int n) {
  Ptr<gSpace> space = gsCreateFV(g, gNode);
  if (!space) return Ptr<TArray2<double>>();
  // Refused before anything is allocated, as new refuses a size beyond
  // memory: the array layer would end the program for it.
  long long const rows = space->TotalNumberOfDOF();
  // rows is 64-bit so that the product can't wrap: 100000 nodes by 30000 columns is 3000000000,
  // beyond a 32-bit int. Zero columns pass the test.
  if (n < 0 || rows * n > array_max_elements)
    throw std::length_error("da2CreateNode: " + std::to_string(rows) + " nodes by " +
                            std::to_string(n) + " columns is more than an array may hold");
  Ptr<TArray2<double>> a(new TArray2<double>(space->TotalNumberOfDOF(), n));
  a->aclass = acCreate(space);
  return a;
}

namespace {

// Reports which link is absent, the class or its space, and gives an empty pointer if ErrorMsg
// returns. The array pointer itself must not be empty, since it is dereferenced at once.
template <class A>
Ptr<gSpace> space_of(Ptr<A> const& a, char const* label, char const* missing) {
  ErrorCallStack ecs("%s", label);
  if (!a->aclass) {
    ErrorMsg("grid", true, "%s", missing);
    return Ptr<gSpace>();
  }
  Ptr<gSpace> const& s = acGetSpace(a->aclass);
  if (!s) {
    ErrorMsg("plovik", true, "missing associated space (param 1)");
    return Ptr<gSpace>();
  }
  return s;
}

}  // namespace

Ptr<gSpace> daGetSpace(Ptr<TArray1<double>> const& a1) {
  return space_of(a1, "daGetSpace(a1)", "missing arrayclass DArray1::aclass (param 1)");
}
Ptr<gSpace> daGetSpace(Ptr<TArray2<double>> const& a2) {
  return space_of(a2, "daGetSpace(a2)", "missing arrayclass DArray2::aclass (param 1)");
}
