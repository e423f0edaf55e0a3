// Array classes: what the entries of an array stand for (the DOFs of a
// function space on a grid, a partition, a region species table), and the
// node arrays classed with a nodal space of their own.
#ifndef GRID_ARRAYCLASS_H
#define GRID_ARRAYCLASS_H

#include "array/arrayclass.h"
#include "grid/gspace.h"

class ArrayClass : public ArrayClassBase {
 public:
  Ptr<Partition> partition;
  Ptr<Grid> grid;
  Ptr<gSpace> gs;
  Ptr<TArray2<int>> region_species;
  // Released in reverse order: region_species, gs, grid, partition.
  ~ArrayClass() override {}
};

Ptr<ArrayClassBase> acCreate(Ptr<gSpace> const& space);
void acSetSpace(Ptr<ArrayClass> const& ac, Ptr<gSpace> const& space);
void acSetSpace(Ptr<ArrayClassBase> const& ac, Ptr<gSpace> const& space);
void acSetPartition(Ptr<ArrayClass> const& ac, Ptr<Partition> const& partition);
void acSetPartition(Ptr<ArrayClassBase> const& ac, Ptr<Partition> const& partition);
void acSetRegionSpecies(Ptr<ArrayClass> const& ac, Ptr<TArray2<int>> const& table);
void acSetRegionSpecies(Ptr<ArrayClassBase> const& ac, Ptr<TArray2<int>> const& table);
void acSetGrid(Ptr<ArrayClass> const& ac, Ptr<Grid> const& grid);
void acSetGrid(Ptr<ArrayClassBase> const& ac, Ptr<Grid> const& grid);
int* da1Parts(Ptr<TArray1<double>> const& a);
int* da2Parts(Ptr<TArray2<double>> const& a);
int da1NParts(Ptr<TArray1<double>> const& a);
int da2NParts(Ptr<TArray2<double>> const& a);

// The space bound to a class (empty when none); the class must be an
// ArrayClass.
Ptr<gSpace> const& acGetSpace(Ptr<ArrayClassBase> const& ac);

// Node arrays: one value (row) per node, each with a nodal space and class of
// its own; empty when no nodal space can be made. A column count that
// makes the array larger than any array may be throws std::length_error.
Ptr<TArray1<double>> da1CreateNode(Ptr<Grid> g);
Ptr<TArray2<double>> da2CreateNode(Ptr<Grid> g, int n);
Ptr<gSpace> daGetSpace(Ptr<TArray1<double>> const& a1);
Ptr<gSpace> daGetSpace(Ptr<TArray2<double>> const& a2);

#endif
