// The quadrature formula class and its registry: a growing list searched
// linearly, first match winning.
#include "grid/quadrature.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "stdcxx/vxassert.h"

// Keeps formulas in one process-wide list, in the order they were registered, each paired with the
// identifier it had at that moment. Registration refuses a null pointer or a taken identifier, so
// identifiers stay unique. The finders scan from the front and hand back uncounted pointers made
// by weak, which leaves ownership with the list. The test reset clears the list and the simplex
// registration flags together.
void qfSimplexRegistrationForget();  // quadrature_simplex.cpp

namespace {

typedef std::vector<std::pair<Ptr<QuadratureFormula>, std::string>> FormulaList;

// Kept until exit and never destroyed: lookups hand out uncounted pointers,
// and no other library's static destructor may outlive the list.
FormulaList& formula_list() {
  static FormulaList* list = new FormulaList;
  return *list;
}

Ptr<QuadratureFormula> weak(QuadratureFormula* q) { return Ptr<QuadratureFormula>(q, PtrUncounted); }

}  // namespace

QuadratureFormula::QuadratureFormula(std::string const& identifier, int element_graph_type, int order,
                                     int dim, int npoints, double* points, double* weights)
    : Identifier(identifier),
      ElementGraphType(element_graph_type),
      Order(order),
      Dim(dim),
      NumberOfQuadPoints(npoints),
      Points(points),
      Weights(weights) {}

QuadratureFormula::~QuadratureFormula() {
  // OwnsArrays starts false, and the built-in simplex rules leave it so: their arrays lie in
  // vectors that free must not touch.
  if (!OwnsArrays) return;
  if (Points) free(Points);
  if (Weights) free(Weights);
}

bool qfRegister(Ptr<QuadratureFormula> const& qf) {
  if (!qf) return false;
  if (qfFindIdent(qf->Identifier)) return false;
  formula_list().emplace_back(qf, qf->Identifier);
  return true;
}

Ptr<QuadratureFormula> qfFindIdent(std::string const& identifier) {
  // Compares the identifier stored at registration, so a later change to a formula's Identifier
  // does not change what it is found by.
  for (auto& e : formula_list())
    if (e.second == identifier) return weak(e.first.get());
  return Ptr<QuadratureFormula>();
}

Ptr<QuadratureFormula> qfFindIdent(char const* identifier) {
  return identifier ? qfFindIdent(std::string(identifier)) : Ptr<QuadratureFormula>();
}

Ptr<QuadratureFormula> qfFindOrder(int type, int order) {
  FormulaList& list = formula_list();
  if (list.empty()) return Ptr<QuadratureFormula>();
  // Orders of 1000 and more, and rules of 10000 points and more, are never
  // chosen: the searches start from these bounds.
  int best_order = 1000;
  for (auto& e : list)
    if (e.first->ElementGraphType == type && e.first->Order >= order && e.first->Order < best_order)
      best_order = e.first->Order;
  // Still 1000 means that no formula of this type fits. For type 3 and order 5, the built-in
  // triangle orders 1, 2, 3, 4, 7 and 8 give 7.
  if (best_order == 1000) return Ptr<QuadratureFormula>();
  QuadratureFormula* best = nullptr;
  int fewest = 10000;
  for (auto& e : list) {
    QuadratureFormula* q = e.first.get();
    // The strict comparison keeps the first registered among formulas with equally few points.
    if (q->ElementGraphType == type && q->Order == best_order && q->NumberOfQuadPoints < fewest)
      best = q, fewest = q->NumberOfQuadPoints;
  }
  VX_ASSERT(best, "nmin_i>=0");
  return weak(best);
}

Ptr<QuadratureFormula> qfFindOrderN(int type, int order, int n) {
  for (auto& e : formula_list()) {
    QuadratureFormula* q = e.first.get();
    if (q->ElementGraphType == type && q->Order >= order && q->NumberOfQuadPoints <= n) return weak(q);
  }
  return Ptr<QuadratureFormula>();
}

int qfRegistrySize() { return (int)formula_list().size(); }

Ptr<QuadratureFormula> qfRegistryAt(int k) {
  FormulaList& list = formula_list();
  if (k < 0 || k >= (int)list.size()) return Ptr<QuadratureFormula>();
  return weak(list[(size_t)k].first.get());
}

void qfRegistryResetForTest() {
  formula_list().clear();
  // Without this the next simplex registration would return at once and leave the registry empty.
  qfSimplexRegistrationForget();
}
