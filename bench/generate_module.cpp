// SPDX-License-Identifier: MIT
// Writes a benchmark module to standard output.
//
//   generate_module mix <bytes> obj|cafeobj     a realistic mix of declarations
//   generate_module broken <bytes> obj|cafeobj  the same with a parse error on its last line
//   generate_module deep <depth> obj|cafeobj    one equation whose left side nests <depth> deep
//   generate_module operators <bytes> obj|cafeobj   operator declarations and nothing else
//   generate_module constants <bytes> obj|cafeobj   equations over constants all named apart
//   generate_module oneline <bytes> obj|cafeobj     the realistic mix, all on one line
//   generate_module script <bytes> obj          OBJ as people write it: theories, modules
//                                               with parameters, views, makes, commands
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Joins pieces; spelled out because "literal" + std::string trips a false -Wrestrict in g++ 12.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string out;
  (out.append(pieces), ...);
  return out;
}

struct Syntax {
  bool cafeobj;
  std::string header(std::string_view name) const {
    return cafeobj ? concat("mod! ", name, " {\n") : concat("obj ", name, " is\n");
  }
  std::string footer() const { return cafeobj ? "}\n" : "endo\n"; }
};

class MixGenerator {
 public:
  explicit MixGenerator(Syntax syntax) : syntax_(syntax) {}

  // One group of declarations: sorts, operators over them, variables, then equations.
  void group(std::string& out) {
    const int g = group_++;
    const std::string a = concat("S", std::to_string(g), "a");
    const std::string b = concat("S", std::to_string(g), "b");
    out +=
        syntax_.cafeobj ? concat("  [", a, ",", b, "]\n") : concat("  sorts ", a, " ", b, " .\n");
    ops_.clear();
    for (int i = 0; i < 6; ++i) {
      const int arity = i % 3;
      std::string name = concat(i % 2 ? "op" : "f-", std::to_string(g), "'", std::to_string(i));
      ops_.push_back({name, arity});
      out += concat("  op ", name, " : ");
      for (int k = 0; k < arity; ++k) out += concat(k % 2 ? b : a, " ");
      out += concat("-> ", a);
      if (i % 2 == 0) {
        out += syntax_.cafeobj ? " {constr strat: (" : " [strat (";
        for (int k = 1; k <= arity; ++k) out += concat(std::to_string(k), " ");
        out += syntax_.cafeobj ? "0)} ." : "0)] .";
      } else {
        out += " .";
      }
      out += '\n';
    }
    out += concat("  vars N M : ", a, " .\n  var B : ", b, " .\n");
    for (int i = 0; i < 12; ++i) {
      out += "  eq ";
      term(out, 0, true);
      out += " = ";
      term(out, 0, false);
      out += " .\n";
    }
  }

 private:
  void term(std::string& out, int depth, bool left) {
    const auto& [name, arity] = ops_[random_() % ops_.size()];
    if (arity == 0 || depth >= 4) {
      static const char* const leaves[] = {"N", "M", "B", "0"};
      const unsigned pick = random_() % 5;
      if (pick == 4) {
        out += left ? concat("X", std::to_string(random_() % 3), ":S0a") : std::string("X0");
      } else {
        out += leaves[pick];
      }
      return;
    }
    out += name;
    out += '(';
    for (int k = 0; k < arity; ++k) {
      if (k) out += ',';
      term(out, depth + 1, left);
    }
    out += ')';
  }

  Syntax syntax_;
  std::mt19937 random_{7};
  int group_ = 0;
  struct Op {
    std::string name;
    int arity;
  };
  std::vector<Op> ops_;
};

void writeMix(Syntax syntax, std::size_t bytes, bool broken) {
  std::string out = syntax.header("BENCH");
  MixGenerator generator(syntax);
  std::string chunk;
  while (out.size() < bytes) {
    chunk.clear();
    generator.group(chunk);
    out += chunk;
    if (out.size() > (64u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
      bytes = bytes > (64u << 20) ? bytes - (64u << 20) : 0;
    }
  }
  if (broken) out += "  eq f(N) = N.\n";  // a blank is required before the final "."
  out += syntax.footer();
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// Writes `out` once it is large, so that a module of any size needs little memory here.
void flushLarge(std::string& out, bool last = false) {
  if (last || out.size() > (64u << 20)) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
}

// Constants, then operators of one to three arguments, half of them with a strategy.
void writeOperators(Syntax syntax, std::size_t bytes) {
  std::string out = syntax.header("OPS");
  out += syntax.cafeobj ? "  [S0,S1,S2]\n" : "  sorts S0 S1 S2 .\n";
  std::size_t written = 0;
  for (std::size_t i = 0; written + out.size() < bytes; ++i) {
    const std::size_t arity = i % 4;
    out += concat("  op f", std::to_string(i), " : ");
    for (std::size_t k = 0; k < arity; ++k) out += concat("S", std::to_string(k), " ");
    out += "-> S0";
    if (i % 2 == 1) {
      out += syntax.cafeobj ? " {constr strat: (" : " [strat (";
      for (std::size_t k = 1; k <= arity; ++k) out += concat(std::to_string(k), " ");
      out += syntax.cafeobj ? "0)}" : "0)]";
    }
    out += " .\n";
    if (out.size() > (64u << 20)) {
      written += out.size();
      flushLarge(out);
    }
  }
  out += syntax.footer();
  flushLarge(out, true);
}

// Every constant has a name of its own, so no two leaves share one.
void writeConstants(Syntax syntax, std::size_t bytes) {
  std::string out = syntax.header("CONSTANTS");
  out += syntax.cafeobj ? "  [S]\n" : "  sorts S .\n";
  std::size_t written = 0;
  std::size_t next = 0;
  auto constant = [&next] { return concat("k", std::to_string(next++)); };
  while (written + out.size() < bytes) {
    out += concat("  eq f(", constant());
    for (int k = 1; k < 6; ++k) out += concat(",", constant());
    out += concat(") = ", constant(), " .\n");
    if (out.size() > (64u << 20)) {
      written += out.size();
      flushLarge(out);
    }
  }
  out += syntax.footer();
  flushLarge(out, true);
}

// The mix with every line feed a blank: the reader sees one line of the whole size.
void writeOneLine(Syntax syntax, std::size_t bytes) {
  std::string out = syntax.header("LINE");
  MixGenerator generator(syntax);
  std::size_t written = 0;
  while (written + out.size() < bytes) {
    generator.group(out);
    if (out.size() > (64u << 20)) {
      for (char& c : out) c = c == '\n' ? ' ' : c;
      written += out.size();
      flushLarge(out);
    }
  }
  out += syntax.footer();
  for (char& c : out) c = c == '\n' ? ' ' : c;
  flushLarge(out, true);
}

// OBJ as people write it, a group of statements at a time: a theory, a parameterised list
// over it, a view and an instantiation, a module of mixfix operators with attributes, the
// reductions and expected results of an example file, and comments of every kind between
// and inside them. Names carry the group's number, so that the groups stand apart and the
// translation loads in CafeOBJ.
class ScriptGenerator {
 public:
  void group(std::string& out) {
    const std::string g = std::to_string(group_++);
    const std::string elt = concat("ELT", g);
    const std::string list = concat("LIST", g);
    const std::string view = concat("NAT", g);
    const std::string use = concat("USE", g);
    const std::string less = concat("_<", g, "_");
    const std::string lt = concat("<", g);
    const std::string plus = concat("+", g);

    out += concat("*** group ", g, ": a theory of ordered elements, lists over it\n");
    if (group_ % 4 == 1) {
      out += concat("***(\n  Lists ", g, " keep their elements in order: insert", g,
                    " (with a\n  condition) puts one in its place.\n)\n");
    }
    out += concat("th ", elt, " is\n  sort Elt .\n  op ", less,
                  " : Elt Elt -> Bool .  --- a strict order\nendth\n\n");

    out += concat(
        "obj ", list, "[X :: ", elt, "] is\n  sorts List NeList .\n",
        "  subsorts Elt < NeList < List .\n  op nil : -> List .\n",
        "  op __ : List List -> List [assoc id: nil prec 20] .\n",
        "  op __ : NeList List -> NeList [assoc prec 20] .\n",
        "  op head_ : NeList -> Elt [prec 15] .\n", "  op insert", g,
        " : Elt List -> NeList [strat (2 0)] .\n", "  protecting NAT .\n", "  op length", g,
        " : List -> Nat [memo] .\n", "  vars E E' : Elt .  var L : List .\n",
        "  eq head (E L) = E .\n", "  [ins", g, "] cq insert", g, "(E, E' L) = E E' L if E ", lt,
        " E' .\n", "  cq insert", g, "(E, E' L) = E' insert", g, "(E, L)\n     if not (E ", lt,
        " E') .  *** keeps the order\n", "  eq insert", g, "(E, nil) = E .\n", "  eq length", g,
        "(nil) = 0 .\n", "  eq length", g, "(E L) = s length", g, "(L) .\nendo\n\n");

    out += concat("view ", view, " from ", elt, " to NAT is\n  sort Elt to Nat .\n  op ", less,
                  " to _<_ .\nendv\n\n");
    if (group_ % 2 == 0) {
      out += concat("make ", list, "N is ", list, "[", view, "] endm\n\n");
    }

    out += concat(
        "obj ", use, " is\n  protecting ", list, "[", view, "] .\n", "  sorts Pair", g, " Sum", g,
        " .\n  subsort Pair", g, " < Sum", g, " .\n", "  op <_;_> : Nat Nat -> Pair", g,
        " [comm] .\n", "  op _", plus, "_ : Nat Nat -> Nat [assoc comm id: 0 prec 33] .\n",
        "  op _*", g, "_ : Nat Nat -> Nat [gather (E e) prec 31] .\n", "  op sum", g,
        " : List -> Nat .\n", "  op first", g, " : Pair", g, " -> Nat .\n",
        "  var N M : Nat .  var L : List .\n", "  eq sum", g, "(nil) = 0 .\n");
    // Equations whose right sides are random terms of the group's operators.
    for (int i = 0; i < 4; ++i) {
      out += concat("  eq first", g, "(< N ; ", std::to_string(i + 10), " >) = ");
      term(out, g, 0);
      out += " .\n";
    }
    out += concat("  eq sum", g, "(N L) = N + sum", g, "(L) .\nendo\n\n");

    const unsigned a = random_() % 9 + 1;
    const unsigned b = random_() % 9 + 1;
    out += concat(
        "red in ", use, " : sum", g, "(insert", g, "(", std::to_string(a), ", 1 2 3)) .",
        "   ***> should be: ", std::to_string(a + 6), "\n", "reduce head insert", g, "(",
        std::to_string(b), ", 4 9) .\n", "***> should be: ", std::to_string(std::min(b, 4u)), "\n");
    if (group_ % 3 == 0) {
      out += concat("open ", use, " .\n  op c", g, " : -> Nat .\n  eq c", g, " = 7 .\n",
                    "  red length", g, "(c", g, " c", g, ") .\n  ---> should be: 2\nclose\n");
    }
    out += '\n';
  }

 private:
  void term(std::string& out, const std::string& g, int depth) {
    const unsigned pick = depth >= 3 ? 4 + random_() % 2 : random_() % 6;
    switch (pick) {
      case 0:
        out += "(";
        term(out, g, depth + 1);
        out += concat(" +", g, " ");
        term(out, g, depth + 1);
        out += ")";
        return;
      case 1:
        out += "(";
        term(out, g, depth + 1);
        out += concat(" *", g, " ");
        term(out, g, depth + 1);
        out += ")";
        return;
      case 2:
        out += concat("sum", g, "(");
        term(out, g, depth + 1);
        out += " 2 3)";
        return;
      case 3:
        out += "s ";
        term(out, g, depth + 1);
        return;
      case 4:
        out += "N";
        return;
      default:
        out += std::to_string(random_() % 100);
        return;
    }
  }

  std::mt19937 random_{11};
  int group_ = 0;
};

void writeScript(std::size_t bytes) {
  std::string out =
      "--- A script of OBJ as people write it: modules, theories, views, commands.\n\n";
  ScriptGenerator generator;
  std::size_t written = 0;
  while (written + out.size() < bytes) {
    generator.group(out);
    if (out.size() > (64u << 20)) {
      written += out.size();
      flushLarge(out);
    }
  }
  flushLarge(out, true);
}

void writeDeep(Syntax syntax, std::size_t depth) {
  std::string out = syntax.header("DEEP");
  out += syntax.cafeobj ? "  [Nat]\n" : "  sorts Nat .\n";
  out += "  op 0 : -> Nat .\n  op s : Nat -> Nat .\n  eq ";
  out.reserve(out.size() + 3 * depth + 32);
  for (std::size_t i = 0; i < depth; ++i) out += "s(";
  out += "N:Nat";
  out.append(depth, ')');
  out += " = 0 .\n";
  out += syntax.footer();
  std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: %s mix|broken|operators|constants|oneline|deep|script "
                 "<bytes-or-depth> obj|cafeobj\n",
                 argv[0]);
    return 2;
  }
  const std::string_view kind = argv[1];
  const std::size_t amount = std::strtoull(argv[2], nullptr, 10);
  const Syntax syntax{std::string_view(argv[3]) == "cafeobj"};
  if (kind == "script") {
    if (syntax.cafeobj) {
      std::fprintf(stderr, "%s: a script is written in OBJ\n", argv[0]);
      return 2;
    }
    writeScript(amount);
  } else if (kind == "deep") {
    writeDeep(syntax, amount);
  } else if (kind == "operators") {
    writeOperators(syntax, amount);
  } else if (kind == "constants") {
    writeConstants(syntax, amount);
  } else if (kind == "oneline") {
    writeOneLine(syntax, amount);
  } else {
    writeMix(syntax, amount, kind == "broken");
  }
  return 0;
}
