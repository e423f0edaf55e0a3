// Which formulas may go into a plot command: gnuplot's expressions of
// numbers in the plot's variable, read by their grammar, and the text they
// are sent as, in which gnuplot evaluates every power and factorial in
// floating point: on integers it multiplies once per unit of the exponent
// or the operand, which never ends for large ones.
#include "gnuplot/gnuplot_i.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// gnuplot's functions of numbers that give a number, with how many
// arguments each takes. Nothing else may be called: gnuplot's string
// functions, and functions a script defined earlier through a command,
// could hand the plot a text, which gnuplot takes for a file to plot (and a
// name beginning with "<" for a shell command to read from).
int numeric_function_arity(std::string const& name) {
  static char const* const one[] = {
      "abs", "acos", "acosh", "airy", "arg", "asin", "asinh", "atan", "atanh", "besj0",
      "besj1", "besy0", "besy1", "besi0", "besi1", "ceil", "cos", "cosh", "erf", "erfc",
      "exp", "floor", "gamma", "imag", "int", "inverf", "invnorm", "lambertw", "lgamma",
      "log", "log10", "norm", "rand", "real", "sgn", "sin", "sinh", "sqrt", "tan", "tanh",
      "EllipticK", "EllipticE"};
  static char const* const two[] = {"atan2", "expint", "igamma", "EllipticPi", "voigt"};
  for (char const* f : one)
    if (name == f) return 1;
  for (char const* f : two)
    if (name == f) return 2;
  if (name == "ibeta") return 3;
  return 0;
}

bool ident_start(char c) { return std::isalpha((unsigned char)c) || c == '_'; }
bool ident_char(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

// The end of the number at f[p] (digits, a point, an exponent, or a
// hexadecimal integer after 0x), p when there is none.
size_t number_end(std::string const& f, size_t p) {
  size_t q = p;
  if (f.compare(p, 2, "0x") == 0 || f.compare(p, 2, "0X") == 0) {
    q = p + 2;
    while (q < f.size() && std::isxdigit((unsigned char)f[q])) ++q;
    return q == p + 2 ? p : q;
  }
  while (q < f.size() && std::isdigit((unsigned char)f[q])) ++q;
  if (q < f.size() && f[q] == '.') ++q;
  while (q < f.size() && std::isdigit((unsigned char)f[q])) ++q;
  if (q == p || (q == p + 1 && f[p] == '.')) return p;
  if (q < f.size() && (f[q] == 'e' || f[q] == 'E')) {
    size_t e = q + 1;
    if (e < f.size() && (f[e] == '+' || f[e] == '-')) ++e;
    if (e < f.size() && std::isdigit((unsigned char)f[e])) {
      while (e < f.size() && std::isdigit((unsigned char)f[e])) ++e;
      q = e;
    }
  }
  return q;
}

// gnuplot's binary operators, longest first so that "**" is not read as
// "*" and "!=" not as "!".
char const* const binary_operators[] = {"**", "==", "!=", "<=", ">=", "<<", ">>", "&&", "||",
                                        "*",  "/",  "%",  "+",  "-",  "<",  ">",  "&",  "|",  "^"};

size_t binary_at(std::string const& f, size_t p) {
  for (char const* op : binary_operators) {
    size_t const n = std::strlen(op);
    if (f.compare(p, n, op) == 0) return n;
  }
  return 0;
}

// An open parenthesis: a function's (with the commas its arguments still
// need) or a plain one; and the conditions (?) begun inside it whose ":"
// is still due.
struct Open {
  std::string function;  // empty for a plain parenthesis
  int commas_due;
  int conditions;
  size_t start = 0;  // where it begins in the text sent
  int exponents = 0;  // exponents begun inside it whose real( is still open
  size_t first_end = 0;  // where a function's first argument ends in the text sent
};

// gnuplot sums once per unit of expint's order (its first argument), which
// never ends for a large one; an order beyond this, far beyond any a plot
// needs (some milliseconds a point), is sent as undefined.
char const* const expint_order_bound = "1000000";

// expint(n, x), just closed at `start` in the text sent, with n guarded.
std::string guarded_expint(std::string const& out, Open const& o) {
  size_t const order = o.start + std::strlen("expint(");
  std::string const n = out.substr(order, o.first_end - order);
  return "(abs(" + n + ")<=" + expint_order_bound + "?" + out.substr(o.start) + ":1/0)";
}

std::string arity_fault(Open const& o) {
  int const n = numeric_function_arity(o.function), given = n - o.commas_due;
  return "the formula gives " + o.function + " " + std::to_string(given) + " argument" +
         (given == 1 ? "" : "s") + ", not " + std::to_string(n);
}

// Reads the formula as the alternation gnuplot's grammar asks for: an
// operand (a number, x, t, pi, a function's call or a parenthesis, each
// after any unary operators), then an operator (binary, or ? and : of a
// condition) and the next operand, and so on; a factorial (!) may follow
// an operand. Anything else is a fault, named in the terms a script's
// author knows. Blanks, tabs, line breaks and a backslash that continues a
// line separate the tokens as blanks do for gnuplot.
//
// What is read is written out as it is sent: an exponent as real(b), so
// that a ** b is a floating point power, and a factorial n! as
// gamma((n)+1), its floating point value; both give what gnuplot's own
// give for the numbers a plot can show.
class FormulaReader {
public:
  explicit FormulaReader(std::string const& f) : f(f) {}
  std::string fault();
  std::string const& sent() const { return out; }

private:
  std::string operand();
  std::string after_operand();
  std::string character_fault(size_t at) const;
  size_t blank_at(size_t at) const;
  void end_exponents();

  std::string const& f;
  size_t p = 0;
  bool operand_due = true;
  std::vector<Open> open{Open{"", 0, 0}};  // the whole formula is the outermost
  std::string out;
  size_t operand_start = 0;  // where the last operand begins in out
};

// The length of the blank at f[at]: a blank, a tab, a line break, or a
// backslash that ends its line; 0 for anything else.
size_t FormulaReader::blank_at(size_t at) const {
  char const c = f[at];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return 1;
  if (c == '\\') {
    if (f.compare(at + 1, 1, "\n") == 0) return 2;
    if (f.compare(at + 1, 2, "\r\n") == 0) return 3;
  }
  return 0;
}

std::string FormulaReader::character_fault(size_t at) const {
  static char const* const allowed = "+-*/%()<>=!&|^~?:,.";
  char const c = f[at];
  if ((unsigned char)c < 0x20 || c == 0x7f)
    return "the formula may hold no control character (code " + std::to_string((unsigned char)c) +
           " at character " + std::to_string(at + 1) + ")";
  if ((unsigned char)c >= 0x80 || !(std::strchr(allowed, c) || ident_char(c)))
    return std::string("the formula may hold no ") + c;
  return "";
}

// The exponents of the parenthesis being read are whole: their real( is
// closed before the operator, separator or parenthesis that ends them.
void FormulaReader::end_exponents() {
  size_t at = out.size();
  while (at > 0 && out[at - 1] == ' ') --at;  // the blanks after the exponent stay after it
  out.insert(at, size_t(open.back().exponents), ')');
  open.back().exponents = 0;
}

std::string FormulaReader::fault() {
  size_t first = 0;
  while (first < f.size() && blank_at(first)) first += blank_at(first);
  if (first == f.size()) return "the formula is empty";
  if (f.size() >= gnuplot_source_width)
    return "the formula is longer than the " + std::to_string(gnuplot_source_width - 1) +
           " characters a data set holds";
  while (p < f.size()) {
    if (size_t const n = blank_at(p)) {
      p += n;
      out += ' ';
      continue;
    }
    std::string why = character_fault(p);
    if (why.empty()) why = operand_due ? operand() : after_operand();
    if (!why.empty()) return why;
  }
  if (open.size() > 1) return "the formula has parentheses that do not match";
  if (operand_due) return "the formula ends with an operator";
  if (open.back().conditions > 0) return "the formula has a ? without its :";
  end_exponents();
  return "";
}

std::string FormulaReader::operand() {
  char const c = f[p];
  if (std::strchr("-+!~", c)) {  // unary
    out += c;
    ++p;
    return "";
  }
  operand_start = out.size();
  if (std::isdigit((unsigned char)c) || c == '.') {
    size_t const q = number_end(f, p);
    if (q == p || (q < f.size() && (ident_char(f[q]) || f[q] == '.')))
      return "the formula holds a malformed number";
    out.append(f, p, q - p);
    p = q;
    operand_due = false;
    return "";
  }
  if (ident_start(c)) {
    size_t q = p;
    while (q < f.size() && ident_char(f[q])) ++q;
    std::string const name = f.substr(p, q - p);
    size_t r = q;
    while (r < f.size() && blank_at(r)) r += blank_at(r);
    int const arity = numeric_function_arity(name);
    if (arity > 0 && r < f.size() && f[r] == '(') {
      open.push_back(Open{name, arity - 1, 0, out.size()});
      out += name + "(";
      p = r + 1;
      return "";
    }
    if (name != "x" && name != "t" && name != "pi")
      return "the formula may name only x, pi and numeric functions, not " + name;
    out += name;
    p = q;
    operand_due = false;
    return "";
  }
  if (c == '(') {
    open.push_back(Open{"", 0, 0, out.size()});
    out += '(';
    ++p;
    return "";
  }
  Open const& o = open.back();
  if (c == ')' && !o.function.empty() && numeric_function_arity(o.function) == o.commas_due + 1)
    return "the formula gives " + o.function + " no argument, not " + std::to_string(o.commas_due + 1);
  if (c == '=' && p + 1 < f.size() && f[p + 1] == '=')
    return "the formula has == where a number, x or a function is due";
  return std::string("the formula has ") + c + " where a number, x or a function is due";
}

std::string FormulaReader::after_operand() {
  char const c = f[p];
  Open& o = open.back();
  if (size_t const n = binary_at(f, p)) {
    bool const power = n == 2 && f[p] == '*';
    // gnuplot's ** is right-associative and binds before every other
    // operator: an exponent ends at any other operator.
    if (!power) end_exponents();
    out.append(f, p, n);
    if (power) {
      out += "real(";
      ++o.exponents;
    }
    p += n;
    operand_due = true;
    return "";
  }
  if (c == '!') {  // factorial
    out.insert(operand_start, "gamma((");
    out += ")+1)";
    ++p;
    return "";
  }
  if (c == '?') {
    end_exponents();
    ++o.conditions;
    out += c;
    ++p;
    operand_due = true;
    return "";
  }
  if (c == ':') {
    if (o.conditions == 0) return "the formula has a : without its ?";
    end_exponents();
    --o.conditions;
    out += c;
    ++p;
    operand_due = true;
    return "";
  }
  if (c == ')') {
    if (open.size() == 1) return "the formula has parentheses that do not match";
    if (o.conditions > 0) return "the formula has a ? without its :";
    if (o.commas_due > 0) return arity_fault(o);
    end_exponents();
    operand_start = o.start;
    Open const closed = o;
    open.pop_back();
    out += c;
    if (closed.function == "expint") out.replace(closed.start, std::string::npos, guarded_expint(out, closed));
    ++p;
    return "";
  }
  if (c == ',') {
    if (o.function.empty() || o.commas_due == 0)
      return "the formula may hold a comma only between a function's arguments";
    if (o.conditions > 0) return "the formula has a ? without its :";
    end_exponents();
    if (o.function == "expint") {
      // The guard repeats the order: one holding an expint would double
      // the text sent at each level.
      if (out.find("expint(", o.start + 1) != std::string::npos)
        return "the formula has an expint in the order of an expint";
      o.first_end = out.size();
    }
    --o.commas_due;
    out += c;
    ++p;
    operand_due = true;
    return "";
  }
  if (c == '=') return "the formula may assign nothing (=)";
  return std::string("the formula has ") + (ident_char(c) || c == '.' ? "an operand" : std::string(1, c)) +
         " where an operator is due";
}

}  // namespace

std::string gnuplot_formula_fault(const char* formula) {
  std::string const f = formula ? formula : "";
  return FormulaReader(f).fault();
}

std::string gnuplot_formula_sent(const char* formula) {
  std::string const f = formula ? formula : "";
  FormulaReader r(f);
  return r.fault().empty() ? r.sent() : std::string();
}
