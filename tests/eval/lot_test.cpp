// The evaluation of many samples at once against the walk of one sample:
// generated formulas, well formed or cut by a syntax error, over samples of
// every kind of float, must give the same value and the same code, bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eval/arbre.h"
#include "eval/generateur.h"
#include "eval/trigo.h"

namespace {

uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(CalculLot, GivesTheWalksValueAndCodeForEverySampleOfGeneratedFormulas) {
    Generateur gen(17);
    int compares = 0;
    int fautes = 0;
    for (int essai = 0; essai < 40000; ++essai) {
        for (unsigned char c = 'A'; c <= 'Z'; ++c) setvar(c, 0);
        setvar('A', gen.echantillon());
        const std::string texte = gen.formule(1 + essai % 6);
        const Formule f = analyse(texte.c_str());
        const int n = essai % 9 == 0 ? 1 + essai % taille_lot : taille_lot;
        std::array<float, taille_lot> t, u, valeurs;
        std::array<short, taille_lot> codes;
        for (int k = 0; k < n; ++k) {
            t[k] = gen.echantillon();
            u[k] = gen.echantillon();
        }
        moteur.eval_erreur = 5;  // left as it was
        calcul_lot(f.arbre.get(), n, t.data(), u.data(), valeurs.data(), codes.data());
        ASSERT_EQ(moteur.eval_erreur, 5) << texte;
        for (int k = 0; k < n; ++k) {
            setvar('T', t[k]);
            setvar('U', u[k]);
            init_erreur();
            const float v = calcul(f.arbre.get());
            ASSERT_EQ(codes[k], moteur.eval_erreur) << texte << " at t=" << t[k] << " u=" << u[k];
            ASSERT_EQ(bits(valeurs[k]), bits(v)) << texte << " at t=" << t[k] << " u=" << u[k];
            ++compares;
            fautes += moteur.eval_erreur != 0;
        }
    }
    // The formulas reach the faults as well as the values.
    EXPECT_GT(fautes, compares / 20);
    EXPECT_LT(fautes, compares / 2);
}

TEST(CalculLot, TakesVartabsValueForAParameterWithoutItsOwnSamples) {
    const Formule f = analyse("T*10+U");
    setvar('T', 2);
    setvar('U', 0.5f);
    const std::array<float, 3> t{1, 2, 3};
    std::array<float, 3> valeurs;
    std::array<short, 3> codes;
    calcul_lot(f.arbre.get(), 3, t.data(), nullptr, valeurs.data(), codes.data());
    EXPECT_EQ(valeurs, (std::array<float, 3>{10.5f, 20.5f, 30.5f}));
    calcul_lot(f.arbre.get(), 3, nullptr, nullptr, valeurs.data(), codes.data());
    EXPECT_EQ(valeurs, (std::array<float, 3>{20.5f, 20.5f, 20.5f}));
}

TEST(CalculLot, GivesCode8ForEverySampleOfAMissingTree) {
    std::array<float, 2> valeurs{1, 1};
    std::array<short, 2> codes{};
    calcul_lot(nullptr, 2, nullptr, nullptr, valeurs.data(), codes.data());
    EXPECT_EQ(valeurs, (std::array<float, 2>{0, 0}));
    EXPECT_EQ(codes, (std::array<short, 2>{8, 8}));
}

}  // namespace

// The quick sine and cosine of a lot against the math library's, rounded to
// float, on a sweep of every kind of float (all 2^32 of them when
// PLOVIX_TRIGO_EXHAUSTIF is set: some five minutes).
TEST(CalculLot, SineAndCosineOfALotAreTheLibrarysFloatsOverTheWholeFloatRange) {
    const uint64_t pas = std::getenv("PLOVIX_TRIGO_EXHAUSTIF") != nullptr ? 1 : 997;
    for (const char* texte : {"COS(T)", "SIN(T)"}) {
        const Formule f = analyse(texte);
        const bool cosinus = texte[0] == 'C';
        std::array<float, taille_lot> t, valeurs;
        std::array<short, taille_lot> codes;
        int n = 0;
        long ecarts = 0;
        const auto compare = [&] {
            calcul_lot(f.arbre.get(), n, t.data(), nullptr, valeurs.data(), codes.data());
            for (int k = 0; k < n; ++k) {
                const double x = t[k];
                // The library's code 2 for |x| >= 2^53, as the walk has it.
                if (std::fabs(x) >= 9007199254740992.0 || !std::isfinite(x)) continue;
                const float attendu = static_cast<float>(cosinus ? std::cos(x) : std::sin(x));
                if (codes[k] != 0 || bits(valeurs[k]) != bits(attendu)) {
                    if (++ecarts <= 5)
                        ADD_FAILURE() << texte << " at " << t[k] << ": " << valeurs[k] << " against " << attendu;
                }
            }
            n = 0;
        };
        for (uint64_t b = 0; b <= 0xffffffffu; b += pas) {
            const auto motif = static_cast<uint32_t>(b);
            std::memcpy(&t[n++], &motif, sizeof motif);
            if (n == taille_lot) compare();
        }
        compare();
        EXPECT_EQ(ecarts, 0) << texte;
    }
}

// Every instruction set this machine has for the quick sine and cosine
// against the math library, on the same sweep: where a set gives a value it
// is the library's float, as the plain set's is, and it leaves the library
// only rare arguments (those within 2^-44 of the middle of two floats).
TEST(CalculLot, EveryInstructionSetOfTheMachineGivesTheLibrarysSineAndCosine) {
    const uint64_t pas = std::getenv("PLOVIX_TRIGO_EXHAUSTIF") != nullptr ? 1 : 997;
    int essayes = 0;
    for (const trigo::jeu j : {trigo::jeu::simple, trigo::jeu::avx2_fma}) {
        if (!trigo::disponible(j)) continue;
        ++essayes;
        for (const bool cosinus : {true, false}) {
            std::array<float, taille_lot> x, v;
            long ecarts = 0, demandes = 0, arguments = 0;
            int n = 0;
            const auto compare = [&] {
                trigo::sinus_ou_cosinus_lot(j, x.data(), v.data(), cosinus);
                for (int k = 0; k < n; ++k) {
                    ++arguments;
                    if (std::isnan(v[k])) {
                        demandes += std::isfinite(x[k]) && std::fabs(x[k]) < 524288.0f;
                        continue;
                    }
                    const double a = x[k];
                    const float attendu = static_cast<float>(cosinus ? std::cos(a) : std::sin(a));
                    if (bits(v[k]) != bits(attendu) && ++ecarts <= 5)
                        ADD_FAILURE() << "set " << static_cast<int>(j) << (cosinus ? " cos " : " sin ") << x[k] << ": "
                                      << v[k] << " against " << attendu;
                }
                n = 0;
            };
            for (uint64_t b = 0; b <= 0xffffffffu; b += pas) {
                const auto motif = static_cast<uint32_t>(b);
                std::memcpy(&x[static_cast<size_t>(n++)], &motif, sizeof motif);
                if (n == taille_lot) compare();
            }
            compare();
            EXPECT_EQ(ecarts, 0);
            EXPECT_LT(demandes, arguments / 100000 + 10) << "set " << static_cast<int>(j);
        }
    }
    EXPECT_GE(essayes, 1);
    EXPECT_TRUE(trigo::disponible(trigo::le_plus_large()));
}
