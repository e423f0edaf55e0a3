/*
 * Defines the two pointer switches and frees finished count records.
 */
#include "stdcxx/ptr.h"

bool ptr_allow_smart = true;
bool ptrcast_check = false;

void ptr_free_record(PtrRefcount* rc) { delete rc; }
