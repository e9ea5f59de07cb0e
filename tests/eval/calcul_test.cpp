#include "eval/arbre.h"
#include "eval/generateur.h"
#include "eval/natif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every sample starts from the state the plotting loops leave: all letters 0
// but the parameters.
class Calcul : public ::testing::Test {
protected:
    void SetUp() override { moteur = {}; }

    // The value and the code of one sample of text at t.
    static std::pair<float, short> evalue(const char* text, float t = 0) {
        const Formule f = analyse(text);
        EXPECT_EQ(f.code, 0) << text;
        setvar('t', t);
        init_erreur();
        const float v = calcul(f.arbre.get());
        return {v, moteur.eval_erreur};
    }
};

struct CasValeur {
    const char* texte;
    float t;
    float valeur;
};

// clang-format off
const CasValeur valeurs[] = {
    {"1<1", 0, 1}, {"1>1", 0, 1}, {"2<1", 0, 0}, {"2>1", 0, 1}, {"1<2", 0, 1},
    {"(-2)^2", 0, 4}, {"(-2)^3", 0, -8}, {"2^3^2", 0, 512}, {"2^0.5", 0, std::sqrt(2.0f)},
    {"8-4-2", 0, 6}, {"8/4/2", 0, 4}, {"8/4*2", 0, 4}, {"-T^2", 3, -9},
    {"1E-5", 0, -4}, {"1E5", 0, 100000},
    {"2*PI", 0, 6.2831855f},
    {"T", 2.5f, 2.5f}, {"t*U+A+Z", 2.5f, 0},
    {"EXP(88)", 0, static_cast<float>(std::exp(88.0))},
    {"EXP(0-200)", 0, 0},   // vanishes in the float store only: no fault there
    {"COS(0)", 0, 1}, {"SIN(PI/2)", 0, 1}, {"TAN(0)", 0, 0},
    {"ACOS(1)", 0, 0}, {"ASIN(1)", 0, static_cast<float>(std::asin(1.0))},
    {"ATAN(1)", 0, static_cast<float>(std::atan(1.0))},
    {"CH(0)", 0, 1}, {"SH(1)", 0, static_cast<float>(std::sinh(1.0))}, {"TH(0)", 0, 0},
    {"FLOOR(0-2.5)", 0, -3}, {"CEIL(2.5)", 0, 3}, {"ABS(T)", -3, 3},
    {"SQRT(T)", 16, 4}, {"EXP(1)", 0, static_cast<float>(std::exp(1.0))},
    {"LN(E)", 0, static_cast<float>(std::log(static_cast<double>(2.7182817f)))},
    {"LOG(1000)", 0, 3}, {"0^2", 0, 0}, {"SIN(2^52)", 0, static_cast<float>(std::sin(4503599627370496.0))},
};
// clang-format on

TEST_F(Calcul, ValuesOfOperatorsFunctionsAndConstants) {
    for (const auto& c : valeurs) {
        const auto [v, code] = evalue(c.texte, c.t);
        EXPECT_EQ(code, 0) << c.texte;
        EXPECT_FLOAT_EQ(v, c.valeur) << c.texte;
    }
}

struct CasFaute {
    const char* texte;
    short code;
};

// 1: an operation or a store that faults; 2: an error of the math library;
// 1 again when the library's fallback does not fit a float.
const CasFaute fautes[] = {
    {"1/0", 1},
    {"0/0", 1},
    {"T/0", 1},
    {"EXP(89)", 1},
    {"10^39", 1},
    {"(0-10)^39", 1},
    {"2^64*2^64*2^64", 1},
    {"CH(100)", 1},
    {"SQRT(0-1)", 2},
    {"LN(0-1)", 2},
    {"LOG(0-1)", 2},
    {"ACOS(1.5)", 2},
    {"ASIN(0-2)", 2},
    {"0^0", 2},
    {"0^(0-1)", 2},
    {"(-8)^(1/3)", 2},
    {"EXP(0-800)", 2},
    {"10^(0-400)", 2},
    {"SIN(2^53)", 2},
    {"COS(0-2^60)", 2},
    {"TAN(2^53)", 2},
    {"LN(0)", 1},
    {"LOG(0)", 1},
    {"EXP(800)", 1},
    {"10^400", 1},
    {"CH(800)", 1},
    {"SH(800)", 1},
    {"SH(0-800)", 1},
    {"(0-10)^401", 1},
};

TEST_F(Calcul, FaultsGiveTheirCodes) {
    for (const auto& c : fautes) {
        const auto [v, code] = evalue(c.texte);
        EXPECT_EQ(code, c.code) << c.texte;
        EXPECT_TRUE(std::isfinite(v)) << c.texte;
    }
    EXPECT_EQ(evalue("EXP(0-800)").first, 0.0f);
}

TEST_F(Calcul, FaultsRaisedBeforeAreNotOverwrittenByLaterOperands) {
    // The right operand of '+' is not computed after the left one failed:
    // it would have ended with code 1.
    EXPECT_EQ(evalue("SQRT(0-1)+LN(0)").second, 2);
    EXPECT_EQ(evalue("(1/0)+SQRT(0-1)").second, 1);
    // '^' computes its right operand first; the skipped left operand reads 0,
    // and 0 to the power 0 is the library's error.
    EXPECT_EQ(evalue("2^(1/0)").second, 2);
    EXPECT_EQ(evalue("(1/0)^2").second, 1);
}

TEST_F(Calcul, NullTreeIsCodeEightAndTheCodeStays) {
    const Formule f = analyse("T+1");
    setvar('T', 1);
    EXPECT_EQ(calcul(nullptr), 0.0f);
    EXPECT_EQ(moteur.eval_erreur, 8);
    EXPECT_EQ(calcul(f.arbre.get()), 0.0f);
    EXPECT_EQ(moteur.eval_erreur, 8);
    init_erreur();
    EXPECT_EQ(calcul(f.arbre.get()), 2.0f);
}

TEST_F(Calcul, FreshNodesOfAFailedParseEvaluateToZero) {
    const Formule f = analyse("T+");
    ASSERT_EQ(f.code, 5);
    setvar('T', 4);
    init_erreur();
    EXPECT_EQ(calcul(f.arbre.get()), 4.0f);
    EXPECT_EQ(moteur.eval_erreur, 0);

    noeud frais;
    init(&frais);
    EXPECT_EQ(calcul(&frais), 0.0f);
    EXPECT_EQ(moteur.eval_erreur, 0);
}

TEST_F(Calcul, UpperAndLowerCaseNameOneVariable) {
    setvar('t', 1.5f);
    EXPECT_EQ(moteur.vartab['T' - 'A'], 1.5f);
    setvar('U', 2.5f);
    EXPECT_EQ(moteur.vartab['U' - 'A'], 2.5f);
    setvar('z', 3);
    setvar('A', 4);
    EXPECT_EQ(evalue("A+Z", 0).first, 7.0f);
}

TEST_F(Calcul, NonLettersAreNotWrittenOutsideTheVariables) {
    for (int c : {64, 91, 96, 123, 48, 255}) setvar(static_cast<unsigned char>(c), 9);
    for (float v : moteur.vartab) EXPECT_EQ(v, 0.0f);
}

// Whether every node of the tree has a pattern, or none has.
bool tous_ont_un_patron(const noeud* f, bool oui) {
    if (f == nullptr) return true;
    return (f->patron != 0) == oui && tous_ont_un_patron(f->fils1, oui) && tous_ont_un_patron(f->fils2, oui);
}

// The tree of construit without its patterns: the walk by each node's kind.
noeud* sans_patrons(char* st) {
    noeud* f = construit_tel_quel(st);
    plie(f);
    return f;
}

// The tree of construit without its compiled walk: the walk by patterns.
noeud* sans_natif(char* st) {
    noeud* f = sans_patrons(st);
    choisit_patrons(f);
    return f;
}

// The tree of construit compiled at once, without the samples calcul waits for.
noeud* compilee_tout_de_suite(char* st) {
    noeud* f = construit(st);
    compile_en_natif(f);
    return f;
}

// The three walks of one tree on generated formulas, well formed or cut by a
// syntax error, over samples of every kind of float: the walk by patterns and
// the compiled walk give the value and the code of the walk by kind, bit for
// bit; the first sample starts with the parse's code, as the plotting loops
// do.
TEST(Patrons, TheWalksByPatternsAndCompiledGiveTheValueAndCodeOfTheWalkByKind) {
    Generateur gen(41);
    int en_faute = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        const std::string texte = gen.formule(1 + essai % 7);
        const Formule par_nature = analyse(texte.c_str(), sans_patrons);
        const Formule par_patrons = analyse(texte.c_str(), sans_natif);
        const Formule compilee = analyse(texte.c_str(), compilee_tout_de_suite);
        ASSERT_EQ(compilee.code, par_nature.code) << texte;
        ASSERT_TRUE(tous_ont_un_patron(par_nature.arbre.get(), false)) << texte;
        ASSERT_TRUE(tous_ont_un_patron(compilee.arbre.get(), true)) << texte;
        if (compilee.arbre) {
            ASSERT_EQ(compilee.arbre->natif != nullptr, natif_disponible()) << texte;
        }
        for (const Formule* autre : {&par_patrons, &compilee}) {
            const int n = memes_echantillons(gen, par_nature.arbre.get(), autre->arbre.get(), par_nature.code, texte);
            ASSERT_GE(n, 0);
            en_faute += n;
        }
    }
    // The samples reach the faults as well as the values.
    EXPECT_GT(en_faute, 2 * 20000 * 8 / 20);
    EXPECT_LT(en_faute, 2 * 20000 * 8 / 2);
}

// calcul walks a tree of construit until it has walked it a given number of
// samples, and from then on runs it compiled, with the same values.
TEST(Patrons, CalculCompilesATreeOnceItHasWalkedItEnoughSamples) {
    moteur = {};
    const Formule f = analyse("T*T-SIN(T)/3");
    const auto echantillon = [&](int k) {
        setvar('T', 0.001f * static_cast<float>(k));
        return calcul(f.arbre.get());
    };
    std::vector<float> parcourues;
    for (int k = 0; k < echantillons_avant_natif; ++k) {
        EXPECT_EQ(f.arbre->natif, nullptr) << k;
        parcourues.push_back(echantillon(k));
    }
    EXPECT_EQ(f.arbre->natif != nullptr, natif_disponible());
    for (int k = 0; k < echantillons_avant_natif; ++k) ASSERT_EQ(echantillon(k), parcourues[k]) << k;
    EXPECT_EQ(moteur.eval_erreur, 0);
}

// A tree larger than the parser makes (it refuses sub-texts of 200
// characters) would overflow the page of its code: it is not compiled, and
// is walked with the right value.
TEST(Patrons, ATreeTooLargeToCompileIsWalked) {
    moteur = {};
    const auto feuille_t = [] {
        noeud* t = new noeud;
        init(t);
        t->nat = nat_variable;
        t->num = 'T';
        return t;
    };
    noeud* f = feuille_t();
    constexpr int sommes = 1000;
    for (int k = 0; k < sommes; ++k) {
        noeud* plus = new noeud;
        init(plus);
        plus->nat = nat_operateur;
        plus->num = static_cast<unsigned char>(std::strchr(oper, '+') - oper);
        plus->fils1 = f;
        plus->fils2 = feuille_t();
        f = plus;
    }
    choisit_patrons(f);
    compile_en_natif(f);
    EXPECT_EQ(f->natif, nullptr);
    setvar('T', 0.5f);
    EXPECT_EQ(calcul(f), 0.5f * (sommes + 1));
    EXPECT_EQ(moteur.eval_erreur, 0);
    detruit(f);
}

// Where the processor is x86-64 the build has the compiled walk: the tests
// above check it instead of passing over it.
TEST(Patrons, NativeBuildsOfX86_64CompileTheWalk) {
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
    EXPECT_TRUE(natif_disponible());
#else
    GTEST_SKIP() << "no compiled walk on this processor";
#endif
}

TEST(Erreurs, MessagesByCode) {
    const char* textes[9] = {"Passed !",          "Divide by 0 !",  "Overflow error !",    "')' expected !",
                             "'(' expected !",    "Syntax error !", "Unknown Character !", "Unknown Function !",
                             "Wrong expression !"};
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(erreur_msg[i], textes[i]) << i;
}

TEST(Erreurs, OnlyFaultsOfTheTextAreShown) {
    const struct {
        short code;
        bool montre;
    } cas[] = {{0, false}, {1, false}, {2, false}, {3, true}, {7, true}, {8, true}, {9, false}, {-1, false}};
    for (const auto& c : cas) EXPECT_EQ(code_montre(c.code), c.montre) << c.code;
}

TEST(Erreurs, HooksRecordTheirCodesUnconditionally) {
    moteur.eval_erreur = 5;
    Catcher();
    EXPECT_EQ(moteur.eval_erreur, 1);
    exception_math e{1, "sqrt", -1, 0, 0.25};
    EXPECT_EQ(matherr(&e), 1);
    EXPECT_EQ(moteur.eval_erreur, 2);
    EXPECT_EQ(e.retval, 0.25);
    init_erreur();
    EXPECT_EQ(moteur.eval_erreur, 0);
}

TEST(Erreurs, ConstruitClearsTheCodeFirst) {
    moteur.eval_erreur = 2;
    const Formule f = analyse("T");
    EXPECT_EQ(f.code, 0);
}

}  // namespace
