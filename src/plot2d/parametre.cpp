// The t range and its division into steps, as every sampling loop of the
// plane curves reads them.
#include "plot2d/parametre.h"

#include <cstdio>
#include <cstring>

#include "reglages/REGLAGES.h"

// A negative count only comes from a library entry: its magnitude is what the
// user meant, and a zero count would give an infinite step.
int divisions() {
    const int n = reglages.pas < 0 ? -static_cast<int>(reglages.pas) : reglages.pas;
    return n > 0 ? n : 1;
}

// The texts follow the values, so the parameters panel shows the range in the
// order in which it is sampled.
void ordonne_plage(float& bas, float& haut, char (&texte_bas)[80], char (&texte_haut)[80], const char* label_bas,
                   const char* label_haut) {
    if (!(bas > haut)) return;
    const float v = bas;
    bas = haut;
    haut = v;
    char ancien_bas[80];
    std::snprintf(ancien_bas, sizeof ancien_bas, "%s", texte_bas);
    const char* reste_haut =
        std::strlen(texte_haut) > longueur_label_reglage ? texte_haut + longueur_label_reglage : "";
    const char* reste_bas = std::strlen(ancien_bas) > longueur_label_reglage ? ancien_bas + longueur_label_reglage : "";
    // The number after a label: what fits behind it in 80 bytes, as before.
    constexpr int place = 80 - 1 - static_cast<int>(longueur_label_reglage);
    std::snprintf(texte_bas, sizeof texte_bas, "%s%.*s", label_bas, place, reste_haut);
    std::snprintf(texte_haut, sizeof texte_haut, "%s%.*s", label_haut, place, reste_bas);
    crochets.plage_changee(1);
}

void ordonne_t() { ordonne_plage(reglages.t_min, reglages.t_max, reglages.Tmin, reglages.Tmax, "tmin=", "tmax="); }
