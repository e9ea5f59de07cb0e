// The library panel: the 15 entry names down the left, the formulas of the
// selected entry beside them, and Import, Export, Save and Return along the
// bottom. The words are seen from the library: Import stores the function on
// screen into the selected entry, Export loads the entry onto the screen.
#include "storage/STORAGE.h"

#include <cstdio>
#include <cstring>

#include "platform/GRAPH.h"
#include "plot2d/PLOT2D.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

constexpr short derniere_entree = bibliotheque::premiere_entree + nbr_entrees - 1;

void montre_formules(short num) {
    const int k = num - bibliotheque::premiere_entree;
    copie(widgets.bt[bibliotheque::formule_x].txt, biblio.xx[k]);
    copie(widgets.bt[bibliotheque::formule_x + 1].txt, biblio.yy[k]);
    copie(widgets.bt[bibliotheque::formule_x + 2].txt, biblio.zz[k]);
}

void redessine_formules() {
    for (short i = bibliotheque::formule_x; i <= bibliotheque::formule_x + 2; ++i) restore(widgets.bt, i);
}

void importe(int k) {
    copie(biblio.xx[k], reglages.x[0] != '\0' ? reglages.x : "EMPTY");
    copie(biblio.yy[k], reglages.y[0] != '\0' ? reglages.y : "EMPTY");
    copie(biblio.zz[k], reglages.z[0] != '\0' ? reglages.z : "EMPTY");
    copie(biblio.tmi[k], reglages.Tmin);
    copie(biblio.tma[k], reglages.Tmax);
    copie(biblio.umi[k], reglages.Umin);
    copie(biblio.uma[k], reglages.Umax);
    biblio.xmi[k] = plan.fen_x1;
    biblio.xma[k] = plan.fen_x2;
    biblio.ymi[k] = plan.fen_y1;
    biblio.yma[k] = plan.fen_y2;
    biblio.PAS[k] = reglages.pas;
    biblio.DESS[k] = reglages.dessin;
    biblio.entree_changee[k].fonction = true;
}

// The selected entry's name edited in place; a name that comes out different
// marks the entry as changed in this window.
void renomme(short num) {
    const int k = num - bibliotheque::premiere_entree;
    char avant[80];
    copie(avant, biblio.nom[k]);
    saisie(biblio.nom[k], num, sans_label);
    if (std::strcmp(avant, biblio.nom[k]) != 0) biblio.entree_changee[k].nom = true;
}

// The names and the selected entry's formulas as the library now holds them.
void montre_bibliotheque(short num) {
    for (short k = 0; k < nbr_entrees; ++k) {
        copie(widgets.bt[bibliotheque::premiere_entree + k].txt, biblio.nom[k]);
        restore(widgets.bt, static_cast<short>(bibliotheque::premiere_entree + k));
    }
    montre_formules(num);
    redessine_formules();
}

// The library file taken from the page's other tabs (prend_fichiers) while it
// is read and written, and given back when the object goes.
class fichiers_pris {
public:
    fichiers_pris() : pris_(prend_fichiers()) {}
    ~fichiers_pris() {
        if (pris_) rend_fichiers();
    }
    fichiers_pris(const fichiers_pris&) = delete;
    fichiers_pris& operator=(const fichiers_pris&) = delete;

    bool pris() const { return pris_; }  // false when another tab held it too long

private:
    bool pris_;
};

// What another window saved meanwhile is now in the library: the panel shows
// it. The box says how the Save went, or only how it failed when `dire_faite`
// is false; true when the library is saved and kept.
bool sauve(short num, bool dire_faite = true) {
    change(widgets.bt, bibliotheque::sauver);
    char message[80];
    sauvegarde s = sauvegarde::occupee;
    bool gardee = false;
    {
        // Kept before another tab may read it.
        const fichiers_pris fichiers;
        if (fichiers.pris()) s = sauve_bibliotheque(NOM_BIBLIOTHEQUE);
        // Written, but a browser that refuses its storage keeps it in memory only.
        gardee = s == sauvegarde::faite && fichiers_gardes();
    }
    switch (s) {
    case sauvegarde::faite:
        if (gardee) std::snprintf(message, sizeof message, "Library saved as: %s", NOM_BIBLIOTHEQUE);
        else std::snprintf(message, sizeof message, "%s is not kept", NOM_BIBLIOTHEQUE);
        break;
    case sauvegarde::protegee: std::snprintf(message, sizeof message, "%s is read-only", NOM_BIBLIOTHEQUE); break;
    case sauvegarde::liee: std::snprintf(message, sizeof message, "%s has hard links", NOM_BIBLIOTHEQUE); break;
    case sauvegarde::occupee: std::snprintf(message, sizeof message, "%s is in use", NOM_BIBLIOTHEQUE); break;
    case sauvegarde::ratee: std::snprintf(message, sizeof message, "Cannot write %s", NOM_BIBLIOTHEQUE); break;
    }
    if (s == sauvegarde::faite) montre_bibliotheque(num);
    if (!gardee || dire_faite) MSG_BOX(message, gardee ? 1 : 0);
    return gardee;
}

// Changes made in this window (an Import, a rename) that no Save wrote yet.
bool changements_a_sauver() {
    for (const changements& c : biblio.entree_changee)
        if (c.nom || c.fonction) return true;
    return false;
}

// The window's close button while changes are not saved: save them and end,
// end without them, or go back to the panel. A Save that fails says why and
// goes back, so that nothing is lost unasked.
void demande_avant_fermeture(short num) {
    switch (QUESTION_BOX("Save the library changes?", {"Save", "Discard", "Go back"})) {
    case 0:
        if (!sauve(num, false)) return;
        break;
    case 1: break;
    default: return;
    }
    closegraph();
    plat_exit(0);
}

// While the panel is open a close of the window waits for its answer; the
// panel let go, also on its way out by an exception, it ends at once again.
struct fermeture_retenue {
    fermeture_retenue() = default;
    fermeture_retenue(const fermeture_retenue&) = delete;
    fermeture_retenue& operator=(const fermeture_retenue&) = delete;
    ~fermeture_retenue() { retient_fermeture(false); }
};

// The library read for the panel: what another tab kept meanwhile is read
// too, and a library made here is kept before another tab may read it. Held
// too long by another tab, the library is read as this one last saw it. False
// when it can be neither read nor created.
bool charge_partagee() {
    const fichiers_pris fichiers;
    const bool lue = charge_bibliotheque(NOM_BIBLIOTHEQUE);
    if (lue && fichiers.pris()) fichiers_gardes();
    return lue;
}

}  // namespace

void boutons_disque() {
    widgets.bt[0].x1 = bibliotheque::nombre;
    pose_bouton(bibliotheque::importer, 10, 440, 160, 470, 0, reglages.bleu_clair, "Import");
    pose_bouton(bibliotheque::exporter, 170, 440, 320, 470, 0, reglages.bleu_clair, "Export");
    pose_bouton(bibliotheque::sauver, 330, 440, 480, 470, 0, reglages.bleu, "Save");
    pose_bouton(bibliotheque::retour, 490, 440, 630, 470, 0, reglages.rouge, "Return");
    for (short k = 0; k < nbr_entrees; ++k)
        pose_bouton(static_cast<short>(bibliotheque::premiere_entree + k), 10, static_cast<short>(10 + 28 * k), 260,
                    static_cast<short>(30 + 28 * k), 0, reglages.bleu, "");
    pose_bouton(bibliotheque::formule_x, 270, 178, 630, 198, 0, reglages.jaune, "");
    pose_bouton(bibliotheque::formule_x + 1, 270, 206, 630, 226, 0, reglages.jaune, "");
    pose_bouton(bibliotheque::formule_x + 2, 270, 234, 630, 254, 0, reglages.jaune, "");
}

issue_disque disque() {
    // Neither readable nor creatable (a folder that cannot be written into,
    // such as / for a launcher that starts programs there): the panel stays
    // closed, and the formulas on screen, not saved anywhere, stay too.
    if (!charge_partagee()) {
        MSG_BOX("Impossible to write on the disk.", 0);
        return {fin_disque::illisible, -1};
    }

    boutons_disque();
    for (short k = 0; k < nbr_entrees; ++k) copie(widgets.bt[bibliotheque::premiere_entree + k].txt, biblio.nom[k]);
    short num = bibliotheque::premiere_entree;
    widgets.bt[num].etat = 1;
    montre_formules(num);

    affiche(widgets.bt);

    const fermeture_retenue retenue;
    short fin = 0;
    while (fin == 0) {
        // Without changes to save a close ends the program as it comes.
        retient_fermeture(changements_a_sauver());
        if (fermeture_demandee()) demande_avant_fermeture(num);
        const short c = num_bout(widgets.bt);
        if (c == bibliotheque::importer) {
            change(widgets.bt, bibliotheque::importer);
            importe(num - bibliotheque::premiere_entree);
            montre_formules(num);
            redessine_formules();
        } else if (c == num) {
            attend();
            renomme(num);
        } else if (c >= bibliotheque::premiere_entree && c <= derniere_entree) {
            widgets.bt[num].etat = 0;
            restore(widgets.bt, num);
            num = c;
            montre_formules(num);
            redessine_formules();
            inverse(widgets.bt, num);
        } else if (c == bibliotheque::sauver) {
            sauve(num);
        } else if (c == bibliotheque::exporter) {
            if (entree_definie(num - bibliotheque::premiere_entree)) fin = bibliotheque::exporter;
            else MSG_BOX("Undefined function.", 0);
        } else if (c == bibliotheque::retour) {
            fin = bibliotheque::retour;
        }
    }

    change(widgets.bt, fin);
    // The panel's changes not saved are left with it: a close that came
    // meanwhile ends the program now.
    retient_fermeture(false);
    if (fermeture_demandee()) {
        closegraph();
        plat_exit(0);
    }
    if (fin == bibliotheque::retour) return {fin_disque::retour, -1};
    return {fin_disque::exportation, num - bibliotheque::premiere_entree};
}
