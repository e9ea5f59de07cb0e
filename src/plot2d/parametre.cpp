// The t range and its division into steps, as every sampling loop of the
// plane curves reads them.
#include "plot2d/parametre.h"

#include <cstdio>
#include <cstring>

#include "reglages/REGLAGES.h"

// A negative count only comes from a library entry: its magnitude is what the
// user meant, and a zero count would give an infinite step.
int divisions() {
    const int n = pas < 0 ? -static_cast<int>(pas) : pas;
    return n > 0 ? n : 1;
}

// The texts follow the values, so the parameters panel shows the range in the
// order in which it is sampled.
void ordonne_t() {
    if (!(t_min > t_max)) return;
    const float v = t_min;
    t_min = t_max;
    t_max = v;
    char ancien_min[80];
    std::snprintf(ancien_min, sizeof ancien_min, "%s", Tmin);
    const char* reste_max = std::strlen(Tmax) > 5 ? Tmax + 5 : "";
    const char* reste_min = std::strlen(ancien_min) > 5 ? ancien_min + 5 : "";
    std::snprintf(Tmin, sizeof Tmin, "tmin=%s", reste_max);
    std::snprintf(Tmax, sizeof Tmax, "tmax=%s", reste_min);
    crochets.MAJ_TU(1);
}

noeud* compile_formule(const char* texte, std::size_t prefixe) {
    // construit rewrites its text and may add a "0" in front: it gets a scratch copy.
    char expression[80];
    const std::size_t longueur = std::strlen(texte);
    std::snprintf(expression, sizeof expression, "%s", texte + (prefixe < longueur ? prefixe : longueur));
    return construit(expression);
}
