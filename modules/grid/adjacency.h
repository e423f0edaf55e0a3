// Adjacency: the incidence of n row items to m column items, in compressed
// rows (ia, ja) or in rows of one fixed length (ja alone), and the algebra
// that derives incidences from incidences (transpose, products, faces,
// edges, block expansion). Every operation reads a row through adRow, so
// each accepts both forms.
#ifndef GRID_ADJACENCY_H
#define GRID_ADJACENCY_H

#include "array/array.h"

struct Adjacency {
  int n = 0;    // rows 1..n
  int m = 0;    // columns 1..m
  int nja = 0;  // entries in ja; during assembly the next free entry
  int dja = 0;  // fixed row length; 0 for compressed rows
  Ptr<TArray1<int>> ia;  // row starts (n+1) in the compressed form
  Ptr<TArray1<int>> ja;  // column indices, row after row
  int sorted = 0;        // every row known to be ascending
};

// Row i as a range of indices into ja->v: entries ja->v[first] .. ja->v[first+len-1].
// ia and ja are plain arrays of step 1, so element k lies at storage
// position k; rows are addressed by index, never by a pointer before them.
struct AdRow {
  int first;
  int len;
};

inline AdRow adRow(Adjacency const& a, int i) {
  if (a.dja > 0) return AdRow{(i - 1) * a.dja + 1, a.dja};
  int const* ia = a.ia->v;
  return AdRow{ia[i], ia[i + 1] - ia[i]};
}

// ---- creation --------------------------------------------------------------
Ptr<Adjacency> adCreateEmpty();
Ptr<Adjacency> adCreate(int n, int m);
Ptr<Adjacency> adCreateV(int n, int m, int nja);
Ptr<Adjacency> adCreateF(int n, int m, int d);
void adCreateIA(Ptr<Adjacency> a, int k);
void adCreateJA(Ptr<Adjacency> a, int k);
Ptr<Adjacency> adCreateIAJA(Ptr<TArray1<int>> ia, Ptr<TArray1<int>> ja, int m);
Ptr<Adjacency> adCreateFA1(Ptr<TArray1<int>> a, int m);
Ptr<Adjacency> adCreateFA2(Ptr<TArray2<int>> a, int m);

// ---- assembly of a pattern with diagonal -----------------------------------
void adBeginAssembly(Ptr<Adjacency> ad);
void adSetIJ(Ptr<Adjacency> const& ad, int i, int j);
void adEndAssembly(Ptr<Adjacency> ad);

Ptr<TArray1<int>> adCreateDiagonalIndex(Ptr<Adjacency> ad);
void adSortRows(Ptr<Adjacency> ad);

// ---- printouts on the always-printed debug output ---------------------------
void adPrint(Ptr<Adjacency> ad);
void adPrintPat(Ptr<Adjacency> ad);

// ---- algebra: new compressed results unless said otherwise -----------------
Ptr<Adjacency> adTranspose(Ptr<Adjacency> a);
Ptr<Adjacency> adMultiply(Ptr<Adjacency> a, Ptr<Adjacency> b);
Ptr<Adjacency> adUMultiply(Ptr<Adjacency> a, Ptr<Adjacency> b);
Ptr<Adjacency> adPnMultiply(Ptr<Adjacency> a, Ptr<Adjacency> b, int p);
// a = 1 returns p itself.
Ptr<Adjacency> adBlowup(Ptr<Adjacency> p, int a);
Ptr<Adjacency> adCreateFaces(Ptr<Adjacency> nb, int a);
// Fixed form, two nodes per edge, the lower first.
Ptr<Adjacency> adCreateEdges(Ptr<Adjacency> nb);

#endif
