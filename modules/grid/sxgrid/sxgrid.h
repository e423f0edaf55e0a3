// The plain-record grid interface: a grid is a record of counts, a box and
// function slots through which its maker supplies the items; a loop record
// describes the current cell, node or boundary face. Every array of both
// records is used from index 1 (entry 0 stays unused).
//
// Loop protocol: set `item` = 1 and `iterator_type`, call init_loop, then
// call `next` while it returns nonzero, adding 1 to `item` after each item.
#ifndef GRID_SXGRID_SXGRID_H
#define GRID_SXGRID_SXGRID_H

#include <cstddef>
#include <cstdio>

#include "stdcxx/ptr.h"

class Grid;

enum sxIteratorType { sxCells = 0, sxNodes = 1, sxEdges = 2, sxFaces = 3, sxBoundaryFaces = 4 };
enum sxCoordsysType { sxCartesian = 0, sxCylindric = 1 };

// Names of grids, their files and the Fortran side are shorter than this.
enum { SX_NAMELENGTH = 128 };

struct sxGridStruct;
struct sxSimplexDataStruct;

typedef void (*sxFVMFunction)(double* coordinates, int* nodes, double* volume, double* node_factors,
                              double* edge_factors);
typedef void (*sxFEMFunction)(double* coordinates, int* nodes, double* volume, double* node_factors,
                              double* edge_factors, double* gradients);
typedef sxGridStruct* (*sxConstructor)(char* name, void* data);

struct sxGridStruct {
  char name[256];
  void (*init_loop)(sxGridStruct*, sxSimplexDataStruct*);
  void (*destroy)(sxGridStruct*);
  void (*set_additional_data)(sxGridStruct*, sxSimplexDataStruct*);
  int dim;
  int grid_dim;
  int number[5];     // 0: not yet counted
  int materials[5];  // 0: not yet computed
  int box_dirty;
  double box_min[4];
  double box_max[4];
  void* priv;
  int (*set_bisection)(sxGridStruct*);
  int (*max_depth)(sxGridStruct*);
  int (*refine)(sxGridStruct*);
  int (*coarsen)(sxGridStruct*);
  int (*flatten)(sxGridStruct*);
  int (*adaptive)(sxGridStruct*);
  int (*depth)(sxGridStruct*, sxSimplexDataStruct*);
  int (*marked)(sxGridStruct*, sxSimplexDataStruct*);
  int (*mark)(sxGridStruct*, sxSimplexDataStruct*, int);
  void (*locate_point)(sxGridStruct*, sxSimplexDataStruct*, double*, sxSimplexDataStruct*, double*);
  void (*interpolate_prev_level)(sxGridStruct*, double*, int, int);
  void (*interpolate_prev_grid)(sxGridStruct*, sxGridStruct*, double*, int, int);
  void (*init_faces)(sxGridStruct*);
  void (*init_edges)(sxGridStruct*);
  int* item_faces[5];
  int faces_done;
  int edges_done;
  int coordsys;
};

struct sxSimplexDataStruct {
  int item;
  int* nodes;
  int* edges;
  int* faces;
  int material;
  double* x[5];
  sxIteratorType iterator_type;
  int dim;
  int item_dim;
  int codim;
  int n_nodes;
  int n_edges;
  int n_faces;
  int nodes_per_face;
  int nodes_per_edge;
  int edge_nodes[7][5];
  int face_nodes[5][5];
  double grad[5][4];
  int (*next)(sxGridStruct*, sxSimplexDataStruct*);
  double volume;
  double node_factor[5];
  double edge_factor[7];
  double* mass_row[5];
  double* stiffness_row[5];
  sxFVMFunction fvm_factors;
  sxFEMFunction fem_factors;
  void (*set_edges)(sxGridStruct*, sxSimplexDataStruct*);
  void (*set_faces)(sxGridStruct*, sxSimplexDataStruct*);
  int item_storage[17];
  double x_storage[13];
  int* node_list;
  int local_nodes[5];
  double* coordinates;
  double stiffness_storage[17];
  double mass_storage[17];
  sxGridStruct* owner;
};

// ---- queries and forwarding ------------------------------------------------
int sxDimension(sxGridStruct* g);
int sxNumber(sxGridStruct* g, sxIteratorType kind);
int sxNumberOfMaterials(sxGridStruct* g, sxIteratorType kind);
double sxXMin(sxGridStruct* g);
double sxXMax(sxGridStruct* g);
double sxYMin(sxGridStruct* g);
double sxYMax(sxGridStruct* g);
double sxZMin(sxGridStruct* g);
double sxZMax(sxGridStruct* g);
char* sxName(sxGridStruct* g);
void* sxPriv(sxGridStruct* g);
int sxAdaptive(sxGridStruct* g);
int sxSetBisection(sxGridStruct* g);
int sxMaxDepth(sxGridStruct* g);
int sxRefine(sxGridStruct* g);
int sxCoarsen(sxGridStruct* g);
int sxFlatten(sxGridStruct* g);
int sxDepth(sxGridStruct* g, sxSimplexDataStruct* sx);
int sxMarked(sxGridStruct* g, sxSimplexDataStruct* sx);
int sxMark(sxGridStruct* g, sxSimplexDataStruct* sx, int m);
void sxLocatePoint(sxGridStruct* g, sxSimplexDataStruct* sx, double* p, sxSimplexDataStruct* sx2,
                   double* lambda);
void sxInterpolateFunctionFromPrevLevel(sxGridStruct* g, double* f, int n, int kind);
void sxInterpolateFunctionFromPrevGrid(sxGridStruct* g1, sxGridStruct* g2, double* f, int n, int kind);
int sxNoAdaptivity(sxGridStruct* g);
void sxInitFaces(sxGridStruct* g);
void sxInitEdges(sxGridStruct* g);
void sxSetFaces(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxSetEdges(sxGridStruct* g, sxSimplexDataStruct* sx);
double* sxCenter(sxSimplexDataStruct* sx, double* c);

// ---- defaults for grid makers ----------------------------------------------
void sxDefaultInitLoop(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxDefaultDestroyGrid(sxGridStruct* g);
void sxDefaultInitEdges(sxGridStruct* g);
void sxDefaultInitFaces(sxGridStruct* g);
void sxDefineBox(sxGridStruct* g);
void sxSetEdges1D(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxSetEdgesND(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxSetFaces1D(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxSetFaces2D(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxSetFaces3D(sxGridStruct* g, sxSimplexDataStruct* sx);

// ---- a Grid seen through the records ---------------------------------------
sxGridStruct* sxCreate2(Ptr<Grid> grid);
// Coordinate j of node k at entry (k-1)*dim + j.
double* sxGrid2GetCoordinateVector(sxGridStruct* g);

// ---- services --------------------------------------------------------------
void sxRegisterConstructor(char const* name, sxConstructor c);
// By registered constructor: with data, the one named like the name's base;
// without, from the file <base>.<constructor> or its compressed twin
// <base>.<constructor>z. Null (with a message) when none gives a grid.
sxGridStruct* sxCreate(char const* name, void* data);
int sxRegisterProxyConstructor(void (*f)(sxGridStruct*));
int sxRegisterProxyDestructor(void (*f)(sxGridStruct*));
void sxDestroy(sxGridStruct* g);
void sxSetAdditionalData(sxGridStruct* g, sxSimplexDataStruct* sx);
void sxSetFVMFactorCallback(sxGridStruct* g, sxIteratorType kind, sxFVMFunction f);
void sxSetCoordsys(sxGridStruct* g, sxCoordsysType type);
void sxFVMFactors(sxSimplexDataStruct* sx);
void sxFVMMatrices(sxSimplexDataStruct* sx);
void sxFEMFactors(sxSimplexDataStruct* sx);
void sxFEMMatrices(sxSimplexDataStruct* sx);
void sxFVEMFactors(sxSimplexDataStruct* sx);
double* sxCreateFunction(sxGridStruct* g, char const* name, int n, sxIteratorType kind);
void sxDestroyFunction(sxGridStruct* g, double* f);

// The module's debug channels.
extern int sx_dbg_dump;     // "sxdump"
extern int sx_dbg_info;     // "sxgrid"
extern int sx_dbg_error;    // "sxgrid-error"
extern int sx_dbg_debug;    // "sxgrid-debug"
extern int sx_dbg_warning;  // "sxgrid-warning"
// Registers the channels and fills the cell-type tables, once.
void sx_initialize();
bool sx_initialized();
// The lines every creation reports on the channel.
void sx_report_created(sxGridStruct* g, int channel);
// Prints the exit line on the always-printed output and ends the process.
[[noreturn]] void sx_exit(int status, char const* file, int line);

// ---- SimplexGrid text files --------------------------------------------------
void sxDump(sxGridStruct* g, FILE* file);
void sxDumpReplaceMaterial(sxGridStruct* g, sxIteratorType kind, int material, int output);
void sxDumpMarkComponent(sxGridStruct* g, sxIteratorType kind, int* marks);
void sxDumpClip(sxGridStruct* g, int direction, double min, double max);
void sxDumpUseFeflowMode();
// <name>.node, .ele and .face into <name>.sg: 0 done, 1 failed (no .sg left
// behind; an older one stays).
int qb2sg(char const* name);

#endif
