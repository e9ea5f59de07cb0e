#include "eval/arbre.h"
#include "eval/generateur.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct CasForme {
    const char* texte;
    const char* forme;
};

// The root is the loosest operator outside parentheses at its leftmost
// place, so one operator groups to the right and the ladder
// < > + - * / ^ orders mixed neighbours.
const CasForme formes[] = {
    {"2^3^2", "^(2,^(3,2))"},
    {"A-B-C", "-(A,-(B,C))"},
    {"A/B/C", "/(A,/(B,C))"},
    {"A<B<C", "<(A,<(B,C))"},
    {"A-B+C", "+(-(A,B),C)"},
    {"A/B*C", "*(/(A,B),C)"},
    {"A+B<C", "<(+(A,B),C)"},
    {"A*B-C^D", "-(*(A,B),^(C,D))"},
    {"(A+B)*C", "*(+(A,B),C)"},
    {"((X))", "X"},
    {"(-X)", "-(0,X)"},
    {"-X^2", "-(0,^(X,2))"},
    {"--X", "-(0,-(0,X))"},
    {"X--1", "-(X,-(0,1))"},
    {"+X", "+(0,X)"},
    {".5", "0.5"},
    {"X<-1", "<(X,-(0,1))"},
    {"2*(-3)", "*(2,-(0,3))"},
    {"SINX^2", "^(SIN(X),2)"},
    {"SIN(X^2)", "SIN(^(X,2))"},
    {"SINT", "SIN(T)"},
    {"sin(t)", "SIN(T)"},
    {"CH(X)", "CH(X)"},
    {"CEIL(X)", "CEIL(X)"},
    {"TAN(X)", "TAN(X)"},
    {"ATAN(X)", "ATAN(X)"},
    {"SH(X)+SQRT(X)", "+(SH(X),SQRT(X))"},
    {"LN(X)*LOG(X)", "*(LN(X),LOG(X))"},
    {"EXPCOSX", "EXP(COS(X))"},
    {"X", "X"},
    {"7", "7"},
    {"1E5", "100000"},
    {"1E-5", "-(1,5)"},
    {"1.2.3", "1.2"},
    {"2E", "2"},
    {"5.", "5"},
};

TEST(Parser, TreeShapesFollowThePriorityLadderAndRightGrouping) {
    for (const auto& c : formes) {
        const Formule f = analyse(c.texte, construit_tel_quel);
        EXPECT_EQ(f.code, 0) << c.texte;
        EXPECT_EQ(forme(f.arbre.get()), c.forme) << c.texte;
    }
}

struct CasErreur {
    const char* texte;
    short code;
    const char* forme;  // "null" when the pre-scan refuses the text
};

const CasErreur erreurs[] = {
    // Pre-scan: the first foreign character, then the final balance.
    {"A B", 6, "null"},
    {"(A B", 6, "null"},
    {"A,B", 6, "null"},
    {"X=1", 6, "null"},
    {"X\x82", 6, "null"},
    {"(X", 3, "null"},
    {"SIN((X)", 3, "null"},
    {"X)", 4, "null"},
    // Rules of the parse proper; the rest of the tree stays fresh.
    {"", 5, "?"},
    {"SIN", 5, "SIN(?)"},
    {"X+", 5, "+(X,?)"},
    {"*X", 5, "?"},
    {"(X)(Y)", 5, "?"},
    {"(X)Y", 3, "?"},
    {"X)+(Y", 5, "?"},
    {")X(", 5, "?"},
    {"()", 5, "?"},
    {"2*-3", 5, "-(*(2,?),?)"},
    {"2^-1", 5, "-(^(2,?),?)"},
    {"(X)(Y)+Z", 5, "+(?,?)"},
    {"2X", 5, "2"},
    {"1.5Y+1", 5, "+(1.5,?)"},
    {"XY", 7, "X"},
    {"PIX", 7, "P"},
    {"XY+1", 7, "+(X,?)"},
    {"TAN(X)+FOO(X)", 7, "+(TAN(X),F)"},
    // A literal beyond the float range faults while it is stored, leaving 0.
    {"1E39", 1, "0"},
    {"1E39+X", 1, "+(0,?)"},
};

TEST(Parser, EachFailureHasItsCodeAndLeavesTheRestFresh) {
    for (const auto& c : erreurs) {
        const Formule f = analyse(c.texte, construit_tel_quel);
        EXPECT_EQ(f.code, c.code) << c.texte;
        EXPECT_EQ(forme(f.arbre.get()), c.forme) << c.texte;
    }
}

struct CasPliage {
    const char* texte;
    short code;         // the parse's, kept by the folding
    const char* forme;  // the tree that callers evaluate
};

// clang-format off
const CasPliage pliages[] = {
    {"(3+COS(0.5))*COS(T)", 0, "*(3.87758,COS(T))"},
    {"2^3^2", 0, "512"},
    {"T*(1+2)/(4-1)", 0, "*(T,1)"},
    {"X--1", 0, "-(X,-1)"},
    {"2<3", 0, "1"},
    {"FLOOR(PI)+ABS(0-E)", 0, "5.71828"},
    // A subtree that faults keeps its place; its own constant parts fold.
    {"(1+1)/0+T", 0, "+(/(2,0),T)"},
    {"SQRT(0-1)*T", 0, "*(SQRT(-1),T)"},
    {"EXP(0-800)", 0, "EXP(-800)"},
    {"0^0", 0, "^(0,0)"},
    {"1E39+X", 1, "+(0,?)"},
    // After a failed parse the constant parts before the failure fold, the fresh nodes stay.
    {"2*3+SIN", 5, "+(6,SIN(?))"},
};
// clang-format on

TEST(Pliage, ConstantSubtreesWithoutAFaultBecomeTheirValue) {
    for (const auto& c : pliages) {
        const Formule f = analyse(c.texte);
        EXPECT_EQ(f.code, c.code) << c.texte;
        EXPECT_EQ(forme(f.arbre.get()), c.forme) << c.texte;
    }
}

// The folded tree against the tree as the text gives it: generated formulas,
// well formed or cut by a syntax error, over samples of every kind of float,
// the same value and the same code, bit for bit, and the same code after the
// parse.
TEST(Pliage, TheFoldedTreeGivesTheValueAndCodeOfTheTreeAsParsed) {
    Generateur gen(29);
    int plies = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        const std::string texte = gen.formule(1 + essai % 6);
        const Formule brut = analyse(texte.c_str(), construit_tel_quel);
        const Formule pliee = analyse(texte.c_str());
        ASSERT_EQ(pliee.code, brut.code) << texte;
        plies += forme(pliee.arbre.get()) != forme(brut.arbre.get());
        ASSERT_GE(memes_echantillons(gen, brut.arbre.get(), pliee.arbre.get(), brut.code, texte), 0);
    }
    // Many of the formulas have constant parts to fold.
    EXPECT_GT(plies, 20000 / 5);
}

TEST(Parser, NamedConstantsAreSinglePrecision) {
    const Formule pi = analyse("PI");
    const Formule e = analyse("E");
    ASSERT_EQ(pi.code, 0);
    ASSERT_EQ(e.code, 0);
    EXPECT_EQ(pi.arbre->nat, nat_constante);
    EXPECT_EQ(pi.arbre->val, 3.1415927f);
    EXPECT_EQ(e.arbre->nat, nat_constante);
    EXPECT_EQ(e.arbre->val, 2.7182817f);
}

TEST(Parser, ScratchTextIsUpperCasedAndStrippedInPlace) {
    EXPECT_EQ(analyse("sin(t)+cos(u)").texte, "SIN(T)+COS(U)");
    EXPECT_EQ(analyse("((x))").texte, "X");
    EXPECT_EQ(analyse("-t").texte, "0-T");
    EXPECT_EQ(analyse("a b").texte, "A B");
}

// The added "0" is the one character written past the text; a text that
// needs none leaves the buffer past its terminator alone.
TEST(Parser, WritesNothingPastTheTextButTheAddedZero) {
    for (const char* texte : {"-X", "+(X)", "((-T))", "SIN(T)", "(X)(Y)", "-", "("}) {
        std::array<char, 16> tampon;
        tampon.fill('#');
        const std::size_t n = std::strlen(texte);
        std::memcpy(tampon.data(), texte, n + 1);
        detruit(construit(tampon.data()));
        const std::size_t ecrit = texte[0] == '-' || texte[0] == '+' ? n + 2 : n + 1;
        for (std::size_t i = ecrit; i < tampon.size(); ++i) EXPECT_EQ(tampon[i], '#') << texte << " at " << i;
    }
}

// A text of 79 characters, the most an 80-byte text holds, with a leading sign
// or point: the "0" put before it still fits the scratch copy, and the whole
// text is read, its last character too.
TEST(Parser, ALongestTextWithALeadingSignOrPointIsReadWhole) {
    struct Cas {
        char tete;
        float valeur;
    };
    for (const Cas c : {Cas{'-', -2}, Cas{'+', 20}, Cas{'.', 9.11f}}) {
        std::string texte = std::string(1, c.tete) + "11";
        while (texte.size() < 77) texte += "+0";
        texte += "+9";
        ASSERT_EQ(texte.size(), 79u);
        SCOPED_TRACE(texte);
        noeud* f = compile_formule(texte.c_str(), 0);
        EXPECT_EQ(moteur.eval_erreur, 0);
        EXPECT_FLOAT_EQ(calcul(f), c.valeur);
        detruit(f);
    }
}

// Texts longer than the 200-character work buffers of the parse: the parse
// refuses what does not fit rather than overrun, and still frees everything.
TEST(Parser, LongTextsFitTheWorkBuffersOrAreRefused) {
    std::string somme = "1";
    while (somme.size() < 199) somme += "+1";  // 199 characters: every sub-text fits
    std::vector<char> tampon(somme.begin(), somme.end());
    tampon.resize(tampon.size() + 2, '\0');
    noeud* f = construit(tampon.data());
    EXPECT_EQ(moteur.eval_erreur, 0);
    EXPECT_EQ(calcul(f), 100.0f);
    detruit(f);

    somme = "-" + somme + "+1";
    tampon.assign(somme.begin(), somme.end());
    tampon.resize(tampon.size() + 2, '\0');
    f = construit(tampon.data());
    EXPECT_EQ(moteur.eval_erreur, 5);
    ASSERT_NE(f, nullptr);
    detruit(f);
}

TEST(Parser, InitMakesAFreshNode) {
    noeud n{nat_variable, 'T', &n, &n, 3.5f};
    init(&n);
    EXPECT_EQ(n.nat, nat_frais);
    EXPECT_EQ(n.num, 0);
    EXPECT_EQ(n.fils1, nullptr);
    EXPECT_EQ(n.fils2, nullptr);
    EXPECT_EQ(n.val, 0.0f);
    detruit(nullptr);
}

TEST(Parser, OperatorAndFunctionTablesAreInTheirOrder) {
    EXPECT_STREQ(oper, "<>+-*/^");
    const char* noms[] = {"COS", "SIN",   "TAN",  "ACOS", "ASIN", "ATAN", "CH", "SH",
                          "TH",  "FLOOR", "CEIL", "ABS",  "SQRT", "EXP",  "LN", "LOG"};
    ASSERT_EQ(nbrfonc, 16);
    for (int i = 0; i < nbrfonc; ++i) EXPECT_STREQ(fonc[i], noms[i]);
}

}  // namespace
