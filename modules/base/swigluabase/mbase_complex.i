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

%inline %{
double_complex zexp(double_complex const& z) { return std::exp(z); }
double_complex zsin(double_complex const& z) { return std::sin(z); }
double_complex zcos(double_complex const& z) { return std::cos(z); }
double_complex zsqrt(double_complex const& z) { return std::sqrt(z); }
double_complex zabs(double_complex const& z) { return mb_zabs(z); }
%}
