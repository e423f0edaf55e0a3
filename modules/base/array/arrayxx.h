// Arrays that adopt a caller's buffer and release it with free or delete[]
// when the last array or view using it is gone.
#ifndef ARRAY_ARRAYXX_H
#define ARRAY_ARRAYXX_H

#include "array/array.h"

void free_array_int(void* p, unsigned long n);
void free_array_double(void* p, unsigned long n);
void delete_array_int(void* p, unsigned long n);
void delete_array_double(void* p, unsigned long n);

Ptr<TArray1<double>> da1AttachXFree(int n1, double* mem, int shift);
Ptr<TArray2<double>> da2AttachXFree(int n1, int n2, double* mem, int shift);
Ptr<TArray1<int>> ia1AttachXFree(int n1, int* mem, int shift);
Ptr<TArray2<int>> ia2AttachXFree(int n1, int n2, int* mem, int shift);
Ptr<TArray1<double>> da1AttachXDelete(int n1, double* mem, int shift);
Ptr<TArray2<double>> da2AttachXDelete(int n1, int n2, double* mem, int shift);
Ptr<TArray1<int>> ia1AttachXDelete(int n1, int* mem, int shift);
Ptr<TArray2<int>> ia2AttachXDelete(int n1, int n2, int* mem, int shift);

#endif
