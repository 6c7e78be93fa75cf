// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/many_till.hpp"
#include "reader/script_lexical.hpp"
#include "reader/script_state.hpp"

namespace objcafe::reader::script {

// The statements of an OBJ script, each read into one item: its kind and its marks. Terms
// are carried (ScanTokens); declarations, module expressions and views are parsed.

/// The keyword told: the item's kind, and its mark.
template <ItemKind K>
inline constexpr auto statement = [](ScriptState& state, std::string_view word) {
  state.kind = K;
  state.mark(Role::Keyword, word);
};
/// A word told as a mark of its own.
template <Role R>
inline constexpr auto marked = [](ScriptState& state, std::string_view word) {
  state.mark(R, word);
};

inline constexpr auto nothing = succeedWith(Unit{});

/// `p`, as many times as it reads something: also an optional `p` where nothing else can
/// follow twice. A run that fails gives back what it read.
template <class P>
constexpr auto optional(P p) {
  return skipZeroOrMore(p);
}

// --- What ends the words of each construct (ScanTokens) ---

struct NameList : TermEnd {
  static constexpr bool eachGroup = true;
};
struct SubsortList : NameList {
  static constexpr Role roleOf(std::string_view word, Role role) {
    return isWord(word, "<") ? Role::SubsortLess : role;
  }
};
struct UpToColon : TermEnd {
  static constexpr bool atColon = true;
};
struct NamesUpToColon : NameList {
  static constexpr bool atColon = true;
};
struct ArgumentSorts : NameList {
  static constexpr bool atWord(std::string_view word) { return isWord(word, "->"); }
  static constexpr bool required = false;
};
struct UpToEquals : TermEnd {
  static constexpr bool atWord(std::string_view word) { return isWord(word, "="); }
};
struct WithCondition : TermEnd {
  static constexpr bool splitsCondition = true;
};
struct UpToTo : TermEnd {
  static constexpr bool atWord(std::string_view word) { return isWord(word, "to"); }
};
/// A renaming's target, up to the next mapping or the renaming's end.
struct RenamingTarget : TermEnd {
  static constexpr bool atComma = true;
  static constexpr bool atUnmatchedClose = true;
};
struct UpToBracket : TermEnd {
  static constexpr bool atBracket = true;
};
struct OptionalWords : TermEnd {
  static constexpr bool required = false;
};

/// The attribute words a translation knows; the term of id: and the arguments of an
/// unknown attribute end before one of them.
constexpr bool isAttributeWord(std::string_view word) {
  constexpr std::array<std::string_view, 15> kKnown = {
      "assoc", "comm", "idem",       "memo",  "associative", "commutative", "idempotent", "id:",
      "idr:",  "prec", "precedence", "strat", "strategy",    "gather",      "gathering"};
  return std::ranges::any_of(kKnown, [word](std::string_view known) { return word == known; });
}
struct AttributeArgument : TermEnd {
  static constexpr bool atBracket = true;
  static constexpr bool atWord(std::string_view word) { return isAttributeWord(word); }
};
struct UnknownAttributeArguments : AttributeArgument {
  static constexpr bool required = false;
};

// --- Names ---

struct IsModuleNameChar {
  constexpr bool operator()(unsigned char c) const { return IsNameChar{}(c) && c != ':'; }
};
inline constexpr Name<IsModuleNameChar> moduleName{};

template <Role R>
constexpr auto word(std::string_view text) {
  return markedWord<R>(text);
}
/// A word, not marked.
constexpr auto plainWord(std::string_view text) {
  return matchWord<IsNameChar>(text);
}

// --- Module expressions ---

/// A module expression: a module or view named, instantiated «LIST[NAT]», renamed
/// «NAT *(sort Nat to N)», summed «A + B», or parenthesised, its parts nested at most `Depth`
/// deep. Each depth is a rule of its own, so that no rule calls itself: the reading's stack
/// stays within a bound the grammar sets.
template <std::size_t Depth>
struct ModExpAt {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const;
};

template <>
struct ModExpAt<0> {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    ctx.fail(ctx.offset(), {MessageToken::unexpectedAt(ctx.cur, ctx.end),
                            MessageToken::expectedLabel("a module expression nested less deeply")});
    return ParseReply<Unit>::failure(false);
  }
};

/// How deep module expressions nest: «A[B[C[D]]]» is four deep.
inline constexpr std::size_t kDeepestModExp = 6;
inline constexpr ModExpAt<kDeepestModExp> modExp{};

// A view's elements: mappings of sorts and operators, and variables for the terms an
// operator is mapped to. Each ends with a "." that a CafeOBJ view writes as a ",".
inline constexpr auto elementEnd = Terminator<Role::ElementEnd>{};
inline constexpr auto mappingRest = ScanTokens<Role::MapSource, UpToTo>{} >> word<Role::MapTo>("to")
                                    >> ScanTokens<Role::MapTarget>{} >> elementEnd;
inline constexpr auto viewVariablesRest = ScanTokens<Role::VarName, NamesUpToColon>{}
                                          >> markedChar<Role::Colon>(':') >> layout
                                          >> mark<Role::SortName>(name) >> layout >> elementEnd;
inline constexpr auto viewElement = keywordChoice<IsNameChar>(
    "a mapping or \"endv\"", branch(marked<Role::MapKeyword>, mappingRest, "sort", "op"),
    branch(marked<Role::MapKeyword>, viewVariablesRest, "var", "vars"));
inline constexpr auto viewEnd = mark<Role::ViewEnd>(plainWord("endv") | plainWord("weiv"));
/// From «is» to «endv».
inline constexpr auto viewBody = word<Role::Is>("is") >> layout
                                 >> manyTill(viewElement >> layout, viewEnd);
/// «to M is ... endv», what follows «view NAME from T» and «view».
template <std::size_t Depth>
inline constexpr auto viewTargetAt = word<Role::To>("to") >> layout >> ModExpAt<Depth>{} >> layout
                                     >> viewBody;

/// «view to M is ... endv» or «view from T to M is ... endv» as an argument.
template <std::size_t Depth>
inline constexpr auto inlineViewAt =
    word<Role::ViewKeyword>("view") >> layout
    >> optional(word<Role::From>("from") >> layout >> ModExpAt<Depth>{} >> layout)
    >> viewTargetAt<Depth>;

inline constexpr auto renamingMap = keywordChoice<IsNameChar>(
    R"("sort" or "op")",
    branch(marked<Role::MapKeyword>,
           ScanTokens<Role::MapSource, UpToTo>{} >> word<Role::MapTo>("to")
               >> ScanTokens<Role::MapTarget, RenamingTarget>{},
           "sort", "op"));
inline constexpr auto renaming = plainWord("*") >> layout >> markedChar<Role::RenameOpen>('(')
                                 >> layout >> renamingMap
                                 >> optional(layout >> matchChar(',') >> layout >> renamingMap)
                                 >> layout >> markedChar<Role::RenameClose>(')');

template <std::size_t Depth>
inline constexpr auto argumentAt = inlineViewAt<Depth> | ModExpAt<Depth>{};
template <std::size_t Depth>
inline constexpr auto instantiationAt =
    markedChar<Role::InstOpen>('[') >> layout
    >> argumentAt<Depth> >> optional(layout >> matchChar(',') >> layout >> argumentAt<Depth>)
    >> layout >> markedChar<Role::InstClose>(']');
template <std::size_t Depth>
inline constexpr auto primaryAt =
    (mark<Role::ModuleRef>(moduleName) >> optional(layout >> instantiationAt<Depth - 1>))
    | (matchChar('(') >> layout >> ModExpAt<Depth - 1>{} >> layout >> matchChar(')') >> nothing);
template <std::size_t Depth>
inline constexpr auto summandAt = primaryAt<Depth> >> optional(layout >> renaming);
template <std::size_t Depth>
inline constexpr auto modExpBodyAt = mark<Role::ModExp>(
    summandAt<Depth> >> optional(layout >> plainWord("+") >> layout >> summandAt<Depth>));

template <std::size_t Depth>
template <class Ctx>
ParseReply<Unit> ModExpAt<Depth>::parse(Ctx& ctx) const {
  return modExpBodyAt<Depth>.parse(ctx);
}

// --- Module headers, views, makes ---

struct IsParamNameChar {
  constexpr bool operator()(unsigned char c) const { return IsNameChar{}(c) && c != ':'; }
};
inline constexpr auto paramName = mark<Role::ParamName>(Name<IsParamNameChar>{});
inline constexpr auto paramGroup =
    mark<Role::ParamGroup>(paramName >> optional(layout >> paramName) >> layout
                           >> word<Role::ParamColons>("::") >> layout >> modExp);
inline constexpr auto parameters = markedChar<Role::ParamsOpen>('[') >> layout >> paramGroup
                                   >> optional(layout >> matchChar(',') >> layout >> paramGroup)
                                   >> layout >> markedChar<Role::ParamsClose>(']');
/// A module's name and parameters.
inline constexpr auto moduleSignature = layout >> mark<Role::ModuleName>(moduleName)
                                        >> optional(layout >> parameters);

inline constexpr auto moduleHeaderRest = moduleSignature >> layout >> word<Role::Is>("is");
inline constexpr auto viewRest = layout >> mark<Role::ViewName>(moduleName) >> layout
                                 >> word<Role::From>("from") >> layout >> modExp >> layout
                                 >> viewTargetAt<kDeepestModExp>;
inline constexpr auto makeRest = moduleSignature >> layout >> word<Role::Is>("is") >> layout
                                 >> modExp >> layout >> mark<Role::MakeEnd>(plainWord("endm"));

// --- Module elements ---

inline constexpr auto importRest = layout >> modExp >> layout >> terminator;
inline constexpr auto sortsRest = ScanTokens<Role::SortName, NameList>{} >> terminator;
inline constexpr auto subsortsRest = ScanTokens<Role::SortName, SubsortList>{} >> terminator;

/// «(1 2 0)», «(E e)»: words in parentheses, which may nest.
struct Parenthesised {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    if (ctx.endAt(ctx.cur) || *ctx.cur != '(') {
      ctx.fail(ctx.offset(),
               {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedChar('(')});
      return ParseReply<Unit>::failure(false);
    }
    std::size_t depth = 0;
    for (const unsigned char* at = ctx.cur; !ctx.endAt(at); ++at) {
      if (*at == '(') ++depth;
      if (*at == ')' && --depth == 0) {
        ctx.cur = at + 1;
        ctx.clearFailure();
        return ParseReply<Unit>::success(true, Unit{});
      }
    }
    ctx.cur = ctx.end;
    ctx.fail(ctx.offset(),
             {MessageToken::unexpectedAt(ctx.end, ctx.end), MessageToken::expectedChar(')')});
    return ParseReply<Unit>::failure(true);
  }
};
inline constexpr Parenthesised parenthesisedWords{};

inline constexpr auto attribute =
    keywordChoice<IsNameChar>(
        "an attribute",
        branch(marked<Role::Attr>, nothing, "assoc", "comm", "idem", "memo", "associative",
               "commutative", "idempotent"),
        branch(marked<Role::AttrId>, ScanTokens<Role::IdTerm, AttributeArgument>{}, "id:", "idr:"),
        branch(
            marked<Role::AttrPrec>, layout >> mark<Role::AttrNumber>(name), "prec", "precedence"),
        branch(marked<Role::AttrStrat>, layout >> mark<Role::AttrArgs>(parenthesisedWords), "strat",
               "strategy"),
        branch(marked<Role::AttrGather>, layout >> mark<Role::AttrArgs>(parenthesisedWords),
               "gather", "gathering"))
    | mark<Role::AttrUnknown>(name >> ScanTokens<Role::Words, UnknownAttributeArguments>{});
inline constexpr auto attributes = markedChar<Role::AttrOpen>('[') >> layout
                                   >> optional(attribute >> layout)
                                   >> markedChar<Role::AttrClose>(']');

/// After the operator names: the rank, the attributes and the ".".
inline constexpr auto rankAndAttributes =
    markedChar<Role::Colon>(':') >> ScanTokens<Role::ArgSort, ArgumentSorts>{}
    >> word<Role::Arrow>("->") >> layout >> mark<Role::ResultSort>(name) >> layout
    >> optional(attributes >> layout) >> terminator;
inline constexpr auto opRest = ScanTokens<Role::OpName, UpToColon>{} >> rankAndAttributes;
inline constexpr auto opsRest = ScanTokens<Role::OpName, NamesUpToColon>{} >> rankAndAttributes;

inline constexpr auto variablesRest = ScanTokens<Role::VarName, NamesUpToColon>{}
                                      >> markedChar<Role::Colon>(':') >> layout
                                      >> mark<Role::SortName>(name) >> layout >> terminator;

inline constexpr auto leftSide = ScanTokens<Role::Lhs, UpToEquals>{} >> word<Role::Equals>("=");
inline constexpr auto equationRest = leftSide >> ScanTokens<Role::Rhs>{} >> terminator;
inline constexpr auto conditionalRest =
    leftSide >> ScanTokens<Role::Rhs, WithCondition>{} >> terminator;
inline constexpr auto equationKeywords = keywordChoice<IsWordChar>(
    R"("eq" or "cq")", branch(statement<ItemKind::Equation>, equationRest, "eq"),
    branch(statement<ItemKind::Equation>, conditionalRest, "cq", "ceq"));
/// «[label] eq ...»: the label's mark takes the blanks after it.
inline constexpr auto labelled =
    mark<Role::Label>(
        matchChar('[') >> mark<Role::LabelName>(ScanTokens<Role::Words, UpToBracket>{})
        >> matchChar(']') >> layout)
    >> equationKeywords;

inline constexpr auto letRest = layout >> mark<Role::ConstantName>(name) >> layout
                                >> word<Role::Equals>("=") >> ScanTokens<Role::Term>{}
                                >> terminator;
inline constexpr auto principalSortRest = layout >> mark<Role::SortName>(name) >> layout
                                          >> terminator;

// --- Commands ---

inline constexpr auto termCommandRest = ScanTokens<Role::Term>{} >> terminator;
inline constexpr auto wordsCommandRest = ScanTokens<Role::Words, OptionalWords>{} >> terminator;
/// «in M :», or «in A is M :» which names the module M for what follows.
inline constexpr auto reductionModule =
    word<Role::In>("in") >> layout >> modExp
    >> optional(layout >> word<Role::NamedIs>("is") >> layout >> modExp) >> layout
    >> mark<Role::InColon>(plainWord(":"));
// Once «in» is read, the module must follow: the term is not read again from there.
inline constexpr auto reduceRest = layout >> ((reductionModule >> layout >> termCommandRest)
                                              | termCommandRest);
inline constexpr auto openRest = layout >> optional(modExp >> layout) >> terminator;
inline constexpr auto selectRest = layout >> modExp >> layout >> terminator;

struct IsInlineBlank {
  constexpr bool operator()(unsigned char c) const { return isBlank(c) && !isLineEnd(c); }
};
struct IsPathChar {
  constexpr bool operator()(unsigned char c) const { return !isBlank(c); }
};
/// «in FILE»: the file's name is the next word on the line.
inline constexpr auto inputRest = skipZeroOrMore(matchIf(IsInlineBlank{}))
                                  >> mark<Role::FileName>(Name<IsPathChar>{});

/// A Lisp expression: a parenthesised one (strings and nested parentheses within), or a word.
struct LispExpression {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    if (ctx.endAt(ctx.cur) || *ctx.cur != '(') {
      auto reply = Name<IsWordChar>{}.parse(ctx);
      return reply.ok() ? ParseReply<Unit>::success(true, Unit{})
                        : ParseReply<Unit>::failure(reply.consumed());
    }
    const unsigned char* const start = ctx.cur;
    std::size_t depth = 0;
    bool inString = false;
    for (const unsigned char* at = ctx.cur; !ctx.endAt(at); ++at) {
      if (inString) {
        if (*at == '\\' && !ctx.endAt(at + 1))
          ++at;
        else if (*at == '"')
          inString = false;
        continue;
      }
      if (*at == '"') inString = true;
      if (*at == '(') ++depth;
      if (*at == ')' && --depth == 0) {
        ctx.cur = at + 1;
        ctx.clearFailure();
        return ParseReply<Unit>::success(true, Unit{});
      }
    }
    ctx.cur = ctx.end;
    ctx.fail(ctx.offset(),
             {MessageToken::unexpectedAt(ctx.end, ctx.end), MessageToken::expectedChar(')')});
    return ParseReply<Unit>::failure(ctx.cur != start);
  }
};
inline constexpr auto lispRest = layout >> mark<Role::Lisp>(LispExpression{});

// --- Items ---

// Branches shared by several places of a script.
inline constexpr auto moduleEnd =
    branch(statement<ItemKind::ModuleEnd>, nothing, "endo", "jbo", "endth", "ht");
inline constexpr auto importStatement =
    branch(statement<ItemKind::Import>, importRest, "protecting", "pr", "extending", "ex", "using",
           "us", "including", "inc");
inline constexpr auto sortsStatement =
    branch(statement<ItemKind::Sorts>, sortsRest, "sort", "sorts");
inline constexpr auto subsortsStatement =
    branch(statement<ItemKind::Subsorts>, subsortsRest, "subsort", "subsorts");
inline constexpr auto opStatement = branch(statement<ItemKind::Operator>, opRest, "op");
inline constexpr auto opsStatement = branch(statement<ItemKind::Operator>, opsRest, "ops");
inline constexpr auto variablesStatement =
    branch(statement<ItemKind::Variables>, variablesRest, "var", "vars");
inline constexpr auto equationStatement = branch(statement<ItemKind::Equation>, equationRest, "eq");
inline constexpr auto conditionalStatement =
    branch(statement<ItemKind::Equation>, conditionalRest, "cq", "ceq");
inline constexpr auto letStatement = branch(statement<ItemKind::Let>, letRest, "let");
inline constexpr auto principalSortStatement =
    branch(statement<ItemKind::PrincipalSort>, principalSortRest, "psort");
inline constexpr auto lispStatement =
    branch(statement<ItemKind::Unsupported>, lispRest, "ev", "eval", "evq", "lisp");
inline constexpr auto reduceStatement =
    branch(statement<ItemKind::Reduce>, reduceRest, "red", "reduce", "exec", "execute");
inline constexpr auto openStatement = branch(statement<ItemKind::Open>, openRest, "open", "openr");
inline constexpr auto closeStatement = branch(statement<ItemKind::Close>, nothing, "close");
inline constexpr auto selectStatement = branch(statement<ItemKind::Select>, selectRest, "select");
inline constexpr auto inputStatement = branch(statement<ItemKind::Input>, inputRest, "in", "input");
inline constexpr auto parseStatement = branch(statement<ItemKind::Parse>, reduceRest, "parse");
inline constexpr auto setStatement = branch(statement<ItemKind::Set>, wordsCommandRest, "set");
inline constexpr auto showStatement =
    branch(statement<ItemKind::Show>, wordsCommandRest, "show", "sh");
inline constexpr auto proofStatement =
    branch(statement<ItemKind::Proof>, wordsCommandRest, "start", "apply");
inline constexpr auto compilerStatement = branch(statement<ItemKind::Unsupported>, wordsCommandRest,
                                                 "compile", "run", "do", "call-that", "test");
/// «cd DIR», «ls DIR», «pwd», «q», «quit», «eof»: the rest of the line is the command's.
inline constexpr auto sessionRest = skipZeroOrMore(matchIf(IsInlineBlank{}))
                                    >> optional(mark<Role::Words>(Name<IsPathChar>{}));
inline constexpr auto sessionStatement =
    branch(statement<ItemKind::Session>, sessionRest, "cd", "ls", "pwd", "q", "quit", "eof");
inline constexpr auto opAsStatement =
    branch(statement<ItemKind::Unsupported>, wordsCommandRest, "op-as");

inline constexpr auto topLevelStatement = keywordChoice<IsWordChar>(
    "a module, a view or a command",
    branch(statement<ItemKind::ModuleHeader>, moduleHeaderRest, "obj", "th"),
    branch(statement<ItemKind::View>, viewRest, "view"),
    branch(statement<ItemKind::Make>, makeRest, "make"), reduceStatement, openStatement,
    selectStatement, inputStatement, parseStatement, setStatement, showStatement, proofStatement,
    lispStatement, compilerStatement, sessionStatement);

// A label's "[" is one of the ways a declaration starts: a failure names the declaration.
inline constexpr auto moduleStatement = expecting(
    keywordChoice<IsWordChar>(
        "a declaration or the end of the module", moduleEnd, importStatement, sortsStatement,
        subsortsStatement, opStatement, opsStatement, variablesStatement, equationStatement,
        conditionalStatement, letStatement, principalSortStatement, lispStatement, opAsStatement)
        | labelled,
    "a declaration or the end of the module");

/// Between open and close: declarations and commands.
inline constexpr auto openStatementInside = expecting(
    keywordChoice<IsWordChar>(
        "a declaration, a command or \"close\"", closeStatement, importStatement, sortsStatement,
        subsortsStatement, opStatement, opsStatement, variablesStatement, equationStatement,
        conditionalStatement, letStatement, reduceStatement, selectStatement, parseStatement,
        setStatement, showStatement, proofStatement, lispStatement, compilerStatement)
        | labelled,
    "a declaration, a command or \"close\"");

/// Blanks and comments, when there are any: the layout item before a statement.
struct LayoutItem {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    auto reply = layout.parse(ctx);
    if (!reply.consumed()) return ParseReply<Unit>::failure(false);
    return reply;
  }
};
inline constexpr LayoutItem layoutItem{};

inline constexpr auto topLevelItem = layoutItem | topLevelStatement;
inline constexpr auto moduleItem = layoutItem | moduleStatement;
inline constexpr auto openItem = layoutItem | openStatementInside;

}  // namespace objcafe::reader::script
