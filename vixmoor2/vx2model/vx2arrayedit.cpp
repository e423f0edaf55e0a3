// A raw array of doubles wrapped as a one-dimensional real array for
// scripts: writing an entry writes the caller's double.
#include "array/arrayxx.h"
#include "vx2model/vx2model.h"

// The array neither copies nor frees the memory; the shift of 1 puts
// index 1 on data[0]. A null address or a negative count gives no array.
Ptr<TArray1<double>> da1Edit(int n, double* data) {
  if (data == nullptr || n < 0) {
    vx2printf("  Error:  No memory to edit.\n");
    return Ptr<TArray1<double>>();
  }
  return Ptr<TArray1<double>>(new TArray1<double>(n, data, 1, nullptr));
}
