#pragma once

// The arithmetic of numeric evaluation: operator codes in three levels of binding, and the running
// sum, term and chain that operands join one by one.
namespace engine {

// 1: + -; 2: * /; 3: every other operator (comparisons, bits, shifts, power), which binds tightest.
inline int Level(char op) {
  if (op == '+' || op == '-') return 1;
  if (op == '*' || op == '/') return 2;
  return 3;
}

inline long double Add(long double s, char op, long double x) {
  return op == '-' ? s - x : s + x;
}

// Division by zero gives 0.
inline long double Mul(long double t, char op, long double x) {
  if (op == '*') return t * x;
  return x == 0 ? 0 : t / x;
}

// A bit, shift or power operator applied. Throws common::Failure where the power or a rounding fails.
long double BitsOrPower(long double u, char op, long double v);

// A level-3 operator applied: comparisons inline, as conditions are made of them.
inline long double Chain(long double u, char op, long double v) {
  switch (op) {
    case '=':
      return u == v ? 1 : 0;
    case ':':
      return u != v ? 1 : 0;
    case '<':
      return u < v ? 1 : 0;
    case '>':
      return u > v ? 1 : 0;
    case '!':
      return u <= v ? 1 : 0;
    case '?':
      return u >= v ? 1 : 0;
    default:
      return BitsOrPower(u, op, v);
  }
}

// The arithmetic of one evaluation: the sum, the term and the chain being built, with the operators
// pending between them. Operators bind in three levels, a chain of level-3 operators tightest.
struct Arithmetic {
  long double s = 0, t = 1, u = 0;
  char a = '+', m = '*', p = '+';
  int mode = 1;
  bool inProduct = false;

  void First(long double v, char n) {
    switch (Level(n)) {
      case 3:
        u = v;
        mode = 3;
        break;
      case 2:
        t = v;
        mode = 2;
        break;
      default:
        s = v;
        a = n;
        mode = 1;
        break;
    }
    p = n;
  }

  // `chain(u, p, v)` gives the chain's next value.
  template <typename ChainStep>
  void Next(long double v, char n, ChainStep&& chain) {
    const int level = Level(n);
    if (mode == 1) {
      if (level == 3) {
        u = v;
        a = p;
        inProduct = false;
        mode = 3;
      } else if (level == 2) {
        t = v;
        a = p;
        mode = 2;
      } else {
        s = Add(s, p, v);
      }
    } else if (mode == 2) {
      if (level == 3) {
        u = v;
        m = p;
        inProduct = true;
        mode = 3;
      } else if (level == 2) {
        t = Mul(t, p, v);
      } else {
        t = Mul(t, p, v);
        s = Add(s, a, t);
        mode = 1;
      }
    } else {
      u = chain(u, p, v);
      if (level == 2) {
        t = inProduct ? Mul(t, m, u) : u;
        mode = 2;
      } else if (level == 1) {
        mode = 1;
        if (inProduct) {
          t = Mul(t, m, u);
          s = Add(s, a, t);
        } else {
          s = Add(s, a, u);
        }
      }
    }
    p = n;
  }
};

// What the arithmetic gives for two operands, `v0 op v1`: the same value without its running state.
inline long double Pair(long double v0, char op, long double v1) {
  // A term or a chain joins the empty sum, so -0 comes out as 0.
  switch (Level(op)) {
    case 1:
      return Add(v0, op, v1);
    case 2:
      return 0 + Mul(v0, op, v1);
    default:
      return 0 + Chain(v0, op, v1);
  }
}

}  // namespace engine
