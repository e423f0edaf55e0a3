// Complex numbers: the class double_complex and the functions zexp ... zabs.
%{
#include <complex>
typedef std::complex<double> double_complex;

static double_complex mb_zabs(double_complex const& z) { return double_complex(std::abs(z), 0.0); }
%}

class double_complex {
 public:
  double_complex(double re, double im = 0.0);
  double real() const;
  double imag() const;
};

%extend double_complex {
  double_complex __add__(double_complex const& w) const { return *$self + w; }
  double_complex __add__(double w) const { return *$self + w; }
  double_complex __sub__(double_complex const& w) const { return *$self - w; }
  double_complex __sub__(double w) const { return *$self - w; }
  double_complex __mul__(double_complex const& w) const { return *$self * w; }
  double_complex __mul__(double w) const { return *$self * w; }
  double_complex __div__(double_complex const& w) const { return *$self / w; }
  double_complex __div__(double w) const { return *$self / w; }
  double_complex __neg__() const { return -*$self; }
  bool __eq__(double_complex const& w) const { return *$self == w; }
  char const* __str__() const {
    static char buf[64];
    snprintf(buf, sizeof buf, "%g+%gi", $self->real(), $self->imag());
    return buf;
  }
}

// Arithmetic with nil on either side (an undefined variable) is Lua's own
// arithmetic error, as with a plain number: the runtime would take nil for
// a null object and hand it to the operation. Each class's arithmetic
// metamethods are wrapped when the module opens.
%{
static int mb_arith_nil_checked(lua_State* L) {
  if (lua_isnil(L, 1) || lua_isnil(L, 2)) return luaL_error(L, "attempt to perform arithmetic on a nil value");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

static void mb_arith_check_nil(lua_State* L, swig_type_info* type) {
  swig_lua_class* cls = type ? static_cast<swig_lua_class*>(type->clientdata) : nullptr;
  if (!cls) return;
  SWIG_Lua_get_class_metatable(L, cls->fqname);
  if (lua_istable(L, -1)) {
    for (char const* event : {"__add", "__sub", "__mul", "__div"}) {
      lua_pushstring(L, event);
      lua_rawget(L, -2);
      if (lua_isfunction(L, -1)) {
        lua_pushcclosure(L, mb_arith_nil_checked, 1);
        lua_pushstring(L, event);
        lua_insert(L, -2);
        lua_rawset(L, -3);
      } else {
        lua_pop(L, 1);
      }
    }
  }
  lua_pop(L, 1);
}
%}
%init %{
  mb_arith_check_nil(L, SWIGTYPE_p_double_complex);
  mb_arith_check_nil(L, SWIGTYPE_p_TArray1T_double_t);
  mb_arith_check_nil(L, SWIGTYPE_p_PtrT_TArray1T_double_t_t);
%}

%inline %{
double_complex zexp(double_complex const& z) { return std::exp(z); }
double_complex zsin(double_complex const& z) { return std::sin(z); }
double_complex zcos(double_complex const& z) { return std::cos(z); }
double_complex zsqrt(double_complex const& z) { return std::sqrt(z); }
double_complex zabs(double_complex const& z) { return mb_zabs(z); }
%}
