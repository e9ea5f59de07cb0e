// Evaluation speed of the engine against muParser and against the limit, the
// same formula written in C++ in double precision: the same formulas over the
// same 10 000 values of t, each sample done as the plotting loops do it (set
// t, evaluate, test and clear the code). The hand-written formula is called
// through a pointer, once a sample, as any evaluator is: the limit is the
// formula's own arithmetic and library calls. The run ends with the time
// ratios per formula: to muParser (below 1 the engine is the faster) and to
// the hand-written code (the engine's overhead).
#include "eval/EVAL.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Formule {
    const char* nom;                // the engine's text
    const char* muparser;           // the same in muParser's syntax
    double (*a_la_main)(double t);  // the same written in C++
};

// The last four have constant parts, which the parse folds (muParser's
// optimiser folds them too); the hand-written code writes them as they are,
// for the compiler to fold.
constexpr std::array<Formule, 9> formules{{
    {"T", "t", [](double t) { return t; }},
    {"SIN(T)*EXP(0-T/5)", "sin(t)*exp(0-t/5)", [](double t) { return std::sin(t) * std::exp(0 - t / 5); }},
    {"SQRT(ABS(T))+T^2/3", "sqrt(abs(t))+t^2/3", [](double t) { return std::sqrt(std::fabs(t)) + t * t / 3; }},
    {"CH(T)/(1+T*T)", "cosh(t)/(1+t*t)", [](double t) { return std::cosh(t) / (1 + t * t); }},
    {"EXP(0-T*T/8)*SIN(5*T)", "exp(0-t*t/8)*sin(5*t)",
     [](double t) { return std::exp(0 - t * t / 8) * std::sin(5 * t); }},
    {"(3+COS(0.5))*COS(T)", "(3+cos(0.5))*cos(t)", [](double t) { return (3 + std::cos(0.5)) * std::cos(t); }},
    {"ATAN(T/2)*(180/PI)", "atan(t/2)*(180/_pi)", [](double t) { return std::atan(t / 2) * (180 / M_PI); }},
    {"LN(1+ABS(T))/LN(10)", "ln(1+abs(t))/ln(10)",
     [](double t) { return std::log(1 + std::fabs(t)) / std::log(10.0); }},
    {"T*T*T-2*T*(1+1)+SQRT(2)", "t*t*t-2*t*(1+1)+sqrt(2)",
     [](double t) { return t * t * t - 2 * t * (1 + 1) + std::sqrt(2.0); }},
}};

constexpr int nbr_valeurs = 10000;

const std::vector<float>& valeurs_t() {
    static const std::vector<float> v = [] {
        std::vector<float> t(nbr_valeurs);
        for (int i = 0; i < nbr_valeurs; ++i) t[i] = static_cast<float>(-10.0 + 20.0 * i / (nbr_valeurs - 1));
        return t;
    }();
    return v;
}

using Arbre = std::unique_ptr<noeud, decltype(&detruit)>;

Arbre compile(const char* texte) {
    std::array<char, 80> tampon{};
    std::snprintf(tampon.data(), tampon.size(), "%s", texte);
    return Arbre(construit(tampon.data()), &detruit);
}

void plovix(benchmark::State& state, const Formule& formule) {
    const Arbre f = compile(formule.nom);
    const auto& ts = valeurs_t();
    for (auto _ : state) {
        float somme = 0;
        for (float t : ts) {
            setvar('T', t);
            const float v = calcul(f.get());
            if (moteur.eval_erreur != 0) {
                init_erreur();
                continue;
            }
            somme += v;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * nbr_valeurs);
}

// The same samples a lot at a time, as the surface renderer evaluates its
// corners: one call per taille_lot values of t, the codes tested per sample.
void plovix_lot(benchmark::State& state, const Formule& formule) {
    const Arbre f = compile(formule.nom);
    const auto& ts = valeurs_t();
    std::array<float, taille_lot> valeurs;
    std::array<short, taille_lot> codes;
    for (auto _ : state) {
        float somme = 0;
        for (int debut = 0; debut < nbr_valeurs; debut += taille_lot) {
            const int n = std::min(taille_lot, nbr_valeurs - debut);
            calcul_lot(f.get(), n, &ts[debut], nullptr, valeurs.data(), codes.data());
            for (int k = 0; k < n; ++k)
                if (codes[k] == 0) somme += valeurs[k];
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * nbr_valeurs);
}

void muparser(benchmark::State& state, const Formule& formule) {
    double t = 0;
    mu::Parser p;
    p.DefineVar("t", &t);
    p.SetExpr(formule.muparser);
    const auto& ts = valeurs_t();
    for (auto _ : state) {
        double somme = 0;
        for (float v : ts) {
            t = v;
            somme += p.Eval();
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * nbr_valeurs);
}

void a_la_main(benchmark::State& state, const Formule& formule) {
    // Through a volatile pointer, so that the call stays a call.
    double (*volatile fn)(double) = formule.a_la_main;
    const auto& ts = valeurs_t();
    for (auto _ : state) {
        double somme = 0;
        for (float t : ts) somme += fn(t);
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * nbr_valeurs);
}

// Both engines must give the same values, to float precision, before their
// speeds mean anything.
bool memes_valeurs() {
    bool ok = true;
    for (const auto& formule : formules) {
        const Arbre f = compile(formule.nom);
        double t = 0;
        mu::Parser p;
        p.DefineVar("t", &t);
        p.SetExpr(formule.muparser);
        int ecarts = 0;
        for (float v : valeurs_t()) {
            t = v;
            setvar('T', v);
            init_erreur();
            const double a = calcul(f.get());
            const double b = p.Eval();
            const double c = formule.a_la_main(v);
            const auto ecart = [](double u, double w) {
                return std::fabs(u - w) > 1e-6 * std::fmax(1.0, std::fabs(w));
            };
            if (moteur.eval_erreur != 0 || ecart(a, b) || ecart(a, c)) ++ecarts;
        }
        if (ecarts != 0) {
            std::fprintf(stderr, "%s: %d values differ between the engines\n", formule.nom, ecarts);
            ok = false;
        }
    }
    return ok;
}

// Keeps each benchmark's time per iteration to print the ratios at the end:
// the median when repetitions are asked for, else the one run.
class Rapport : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> temps;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            const std::string nom = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                temps[nom] = r.GetAdjustedRealTime();
                medianes[nom] = true;
            } else if (r.run_type == Run::RT_Iteration && !medianes[nom]) {
                temps[nom] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, bool> medianes;
};

}  // namespace

int main(int argc, char** argv) {
    if (!memes_valeurs()) return 1;
    for (const auto& formule : formules) {
        benchmark::RegisterBenchmark((std::string("plovix/") + formule.nom).c_str(), plovix, formule);
        benchmark::RegisterBenchmark((std::string("plovix-lot/") + formule.nom).c_str(), plovix_lot, formule);
        benchmark::RegisterBenchmark((std::string("muparser/") + formule.nom).c_str(), muparser, formule);
        benchmark::RegisterBenchmark((std::string("c++/") + formule.nom).c_str(), a_la_main, formule);
    }
    benchmark::Initialize(&argc, argv);
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    // Targets: at most 1 against muParser, at most 2 against the hand-written code;
    // "sample" is one call of calcul a sample, "lot" the samples a lot at a time.
    std::printf("\n%-26s %8s %8s %8s %8s   %-15s   %-15s\n", "ns per t", "sample", "lot", "muParser", "C++",
                "to muParser", "to C++");
    for (const auto& formule : formules) {
        const auto temps = [&](const char* quoi) {
            const auto it = rapport.temps.find(std::string(quoi) + formule.nom);
            return it == rapport.temps.end() ? NAN : it->second / nbr_valeurs;
        };
        const double a = temps("plovix/"), l = temps("plovix-lot/"), m = temps("muparser/"), c = temps("c++/");
        std::printf("%-26s %8.2f %8.2f %8.2f %8.2f   %6.3f %6.3f     %6.3f %6.3f\n", formule.nom, a, l, m, c, a / m,
                    l / m, a / c, l / c);
    }
    benchmark::Shutdown();
    return 0;
}
