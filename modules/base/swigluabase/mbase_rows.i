// x[i] and x[i] = v of the arrays on the quick path of mbase_rows.h, for
// what scripts do most: reading the elements of rows. The quick path stands
// in front of the checked metamethods, so the checking runs here first (it
// runs again, changing nothing, when the module's opening ends); and that
// only once the checked collectors are in place, which the checking would
// otherwise take for the runtime's own and wrap instead.
%{
#include "swigluabase/mbase_rows.h"

#define MB_ROWS_INSTALL(t, T)                                                            \
  mb_rows::install_rows<TArray2<T>, TArray1<T> >(L, SWIGTYPE_p_TArray2T_##t##_t,        \
      SWIGTYPE_p_PtrT_TArray2T_##t##_t_t, SWIGTYPE_p_PtrT_TArray1T_##t##_t_t);           \
  mb_rows::install_rows<TArray3<T>, TArray2<T> >(L, SWIGTYPE_p_TArray3T_##t##_t,        \
      SWIGTYPE_p_PtrT_TArray3T_##t##_t_t, SWIGTYPE_p_PtrT_TArray2T_##t##_t_t);
%}

%init %{
  swigext_hide_metatables(L);
  mb_rows::install_elements<double>(L, SWIGTYPE_p_TArray1T_double_t, SWIGTYPE_p_PtrT_TArray1T_double_t_t);
  mb_rows::install_elements<int>(L, SWIGTYPE_p_TArray1T_int_t, SWIGTYPE_p_PtrT_TArray1T_int_t_t);
  MB_ROWS_INSTALL(double, double)
  MB_ROWS_INSTALL(int, int)
  MB_ROWS_INSTALL(double_complex, double_complex)
%}
