#include "array/arrayxx.h"

#include <cstdlib>

void free_array_int(void* p, unsigned long) { std::free(p); }
void free_array_double(void* p, unsigned long) { std::free(p); }
void delete_array_int(void* p, unsigned long) {
  if (p) delete[] static_cast<int*>(p);
}
void delete_array_double(void* p, unsigned long) {
  if (p) delete[] static_cast<double*>(p);
}

Ptr<TArray1<double>> da1AttachXFree(int n1, double* mem, int shift) {
  return Ptr<TArray1<double>>(new TArray1<double>(n1, mem, shift, free_array_double));
}
Ptr<TArray2<double>> da2AttachXFree(int n1, int n2, double* mem, int shift) {
  return Ptr<TArray2<double>>(new TArray2<double>(n1, n2, mem, shift, free_array_double));
}
Ptr<TArray1<int>> ia1AttachXFree(int n1, int* mem, int shift) {
  return Ptr<TArray1<int>>(new TArray1<int>(n1, mem, shift, free_array_int));
}
Ptr<TArray2<int>> ia2AttachXFree(int n1, int n2, int* mem, int shift) {
  return Ptr<TArray2<int>>(new TArray2<int>(n1, n2, mem, shift, free_array_int));
}
Ptr<TArray1<double>> da1AttachXDelete(int n1, double* mem, int shift) {
  return Ptr<TArray1<double>>(new TArray1<double>(n1, mem, shift, delete_array_double));
}
Ptr<TArray2<double>> da2AttachXDelete(int n1, int n2, double* mem, int shift) {
  return Ptr<TArray2<double>>(new TArray2<double>(n1, n2, mem, shift, delete_array_double));
}
Ptr<TArray1<int>> ia1AttachXDelete(int n1, int* mem, int shift) {
  return Ptr<TArray1<int>>(new TArray1<int>(n1, mem, shift, delete_array_int));
}
Ptr<TArray2<int>> ia2AttachXDelete(int n1, int n2, int* mem, int shift) {
  return Ptr<TArray2<int>>(new TArray2<int>(n1, n2, mem, shift, delete_array_int));
}
