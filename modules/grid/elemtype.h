// Element types: how the degrees of freedom of a finite element sit on the
// nodes, edges, faces and cell of its reference shape, their local numbering,
// orientations, subtypes and basis functions; the description protocol and
// registry that make them, and the built-in finite-volume and Lagrange types.
#ifndef GRID_ELEMTYPE_H
#define GRID_ELEMTYPE_H

#include <string>

#include "array/array.h"
#include "grid/elemgraph.h"
#include "grid/elemtype_basis.h"

// fn(orient, in, out): in and out point to the slot before an item's node
// list; out receives the list seen in orientation orient (1: unchanged).
typedef void (*etOrientFunction)(int, int const*, int*);

// The base is a copy of the reference graph of the shape; it shares the
// shape's adjacency table, which BaseFuncVal under an orientation rewrites
// and restores (so that table is not const).
class ElemType : public ElementGraph {
 public:
  std::string identifier;
  etOrientFunction edge_orient_fn = nullptr;
  etOrientFunction side_orient_fn = nullptr;
  etOrientFunction cell_orient_fn = nullptr;
  int edge_orient_max = 1;
  int side_orient_max = 1;
  int cell_orient_max = 1;
  Ptr<TArray2<int>> edge_orient;
  Ptr<TArray2<int>> side_orient;
  Ptr<TArray1<int>> cell_orient;
  int dof_per_item[4] = {0, 0, 0, 0};
  int total_dof = -1;
  int total_dof_dim[4] = {0, 0, 0, 0};
  int* dof_start[4] = {nullptr, nullptr, nullptr, nullptr};  // into one block
  int* subtype = nullptr;  // registry index per local item below the cell, -1 none
  ElementGraph graph_copy;  // private table, made at registration
  Ptr<TArray1<int>> dof_dim;
  Ptr<TArray1<int>> dof_index;
  Ptr<TArray1<int>> dof_edge;
  Ptr<TArray1<int>> dof_side;
  BaseFunctions bf;
  int order = 0;

  ElemType();
  ElemType(ElemType const&) = delete;
  ElemType& operator=(ElemType const&) = delete;
  // Virtual so that a registered description is released as what it is.
  virtual ~ElemType();

  int Dim() const { return dim; }
  int TotalNumberOfDOF() const { return total_dof; }
  int TotalNumberOfNodeDOF() const { return total_dof_dim[0]; }
  int TotalNumberOfEdgeDOF() const { return total_dof_dim[1]; }
  int TotalNumberOfSideDOF() const { return dim > 0 ? total_dof_dim[dim - 1] : total_dof; }
  int NumberOfCellDOF() const { return total_dof_dim[dim]; }
  int LocalNodeDOF(int n, int i) const { return dof_start[0][n] + i - 1; }
  int LocalEdgeDOF(int e, int i) const { return dof_start[1][e] + i - 1; }
  int LocalSideDOF(int s, int i) const { return dof_start[dim - 1][s] + i - 1; }
  int LocalCellDOF(int i) const { return dof_start[dim][1] + i - 1; }
  // DOFs on item j of dimension d.
  int ItemDOF(int d, int j) const { return dof_start[d][j + 1] - dof_start[d][j]; }

  int NumberOfOrient(int t) const;
  int NumberOfOrientMax() const;
  void DefineEdgeOrientFunction(etOrientFunction fn, Ptr<TArray2<int>> const& table);
  void DefineSideOrientFunction(etOrientFunction fn, Ptr<TArray2<int>> const& table);
  void DefineCellOrientFunction(etOrientFunction fn, Ptr<TArray1<int>> const& table);
  // Basis function ifunc with the item carrying it in orientation orient.
  void BaseFuncVal(int orient, int ifunc, int idf, double* x, double* val) const;
  // The subtype of item j of dimension d (counted), empty when none.
  Ptr<ElemType> GetSubtype(int d, int j) const;
};

class ElemDescription : public ElemType {
 public:
  explicit ElemDescription(std::string const& id) { identifier = id; }
};

// ---- DOF association and printing -------------------------------------------
void etAssociateDOF(Ptr<ElemDescription> desc, int node, int edge, int face, int cell);
void etPrepareDOFItem(Ptr<ElemDescription> desc);
void etPrint(Ptr<ElemType> const& et);

// ---- description protocol and registry --------------------------------------
// Empty when the identifier is registered.
Ptr<ElemDescription> etBeginDesc(std::string const& identifier, Ptr<ElementGraph> const& graph);
int etSetSubtype(Ptr<ElemDescription> desc, int d, std::string const& name);
int etSetSubtype(Ptr<ElemDescription> desc, int d, int j, std::string const& name);
// Registers the description; empty when it is refused.
Ptr<ElemType> etEndDesc(Ptr<ElemDescription> desc);
// An uncounted pointer to the registered type, empty when none.
PtrWeak<ElemType> etFindElemType(std::string const& identifier);
// Registry index of a registered type, -1 when none; the count of types.
int etRegistryIndex(std::string const& identifier);
int etRegistrySize();
PtrWeak<ElemType> etRegistryAt(int k);
// Test hook: forgets every type and the built-in flags.
void etRegistryResetForTest();

// ---- built-in types -----------------------------------------------------------
void etRegisterElemTypeBuildIn();
bool etRegisterElemTypeBuildInCalled();
PtrWeak<ElemType> etFindElemTypeFVSimplex(int d);
PtrWeak<ElemType> etFindLagrangeSimplex(int d, int k);
Ptr<ElemDescription> etBeginDescSimplexFV(int d);
extern "C" int ld_init_elemtype();
extern "C" int ld_exit_elemtype();

#endif
