// The push-button table and its four looks: raised, pressed, frame and titled
// frame. Every drawing hides the cursor around itself; hides and shows nest in
// the driver, so a caller that keeps the cursor hidden keeps it hidden. Also
// when Quit last stopped serving as Cancel.
#include <cassert>
#include <cstring>

#include "platform/GRAPH.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

etat_widgets widgets;

namespace {

constexpr int blanc_bord = 15;  // the light edge of every bevel

void trait(int couleur, int x1, int y1, int x2, int y2) {
    setcolor(couleur);
    line(x1, y1, x2, y2);
}

void dessine_bouton(const elem& b) {
    setfillstyle(1, reglages.gris);
    bar(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
    const bool enfonce = b.etat == 1;
    const int clair = enfonce ? reglages.gris_fonce : blanc_bord;
    const int sombre = enfonce ? blanc_bord : reglages.gris_fonce;
    trait(clair, b.x1 + 1, b.y1 + 1, b.x1 + 1, b.y2 - 1);
    trait(clair, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y1 + 1);
    trait(sombre, b.x2 - 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
    trait(sombre, b.x1 + 1, b.y2 - 1, b.x2 - 1, b.y2 - 1);
    if (b.txt[0] != '\0') {
        const int decalage = enfonce ? 1 : 0;
        setcolor(b.coul);
        settextjustify(1, 1);
        texte_du_bouton(b, (b.x1 + b.x2) / 2 + decalage, (b.y1 + b.y2) / 2 + decalage, b.txt);
    }
}

void dessine_cadre(const elem& b) {
    const bool titre = b.etat != 2;
    const int haut = titre ? b.y1 + 27 : b.y1 + 7;  // where the black interior starts
    setfillstyle(1, reglages.gris);
    bar(b.x1 + 1, b.y1 + 1, b.x2 - 1, haut);
    bar(b.x1 + 1, b.y1 + 7, b.x1 + 7, b.y2 - 7);
    bar(b.x2 - 7, b.y1 + 7, b.x2 - 1, b.y2 - 7);
    bar(b.x1 + 1, b.y2 - 7, b.x2 - 1, b.y2 - 1);
    trait(blanc_bord, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y1 + 1);
    trait(blanc_bord, b.x1 + 1, b.y1 + 1, b.x1 + 1, b.y2 - 1);
    trait(reglages.gris_fonce, b.x2 - 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
    trait(reglages.gris_fonce, b.x1 + 1, b.y2 - 1, b.x2 - 1, b.y2 - 1);
    setfillstyle(1, reglages.noir);
    bar(b.x1 + 7, haut, b.x2 - 7, b.y2 - 7);
    setcolor(reglages.gris_fonce);
    rectangle(b.x1 + 7, haut, b.x2 - 7, b.y2 - 7);
    setfillstyle(1, reglages.gris);
    if (titre) {
        // The justification is left centred even for an empty title: the
        // callers that write into the caption strip rely on it.
        setcolor(b.coul);
        settextjustify(1, 1);
        texte_du_bouton(b, (b.x1 + b.x2) / 2, b.y1 + 15, b.txt);
    }
}

void bascule(elem& b) { b.etat = b.etat == 0 ? 1 : 0; }

void dit_le_bouton(const char* label) {
    if (std::strcmp(label, widgets.label_dit) == 0) return;
    copie(widgets.label_dit, label);
    annonce_ecran(annonce::bouton, label);
}

}  // namespace

// A label longer than its button (only a hand-edited library file brings
// one) would cross the neighbours and stay there when the label changes.
void texte_du_bouton(const elem& b, int cx, int cy, const char* texte) {
    const bool cadre = b.etat == 2 || b.etat == 3;
    settextclip(b.x1 + 2, b.y1 + 2, b.x2 - 2, cadre ? b.y1 + 26 : b.y2 - 2);
    outtextxy(cx, cy, texte);
    cleartextclip();
}

void pose_bouton(short num, short x1, short y1, short x2, short y2, unsigned char etat, short coul, const char* txt) {
    assert(emplacement_valide(num));
    elem& b = widgets.bt[num];
    b.x1 = x1;
    b.x2 = x2;
    b.y1 = y1;
    b.y2 = y2;
    b.etat = etat;
    b.coul = static_cast<unsigned char>(coul);
    copie(b.txt, txt);
    b.cache_en_2d = false;
}

void efface(elem* boutons, short num_bout) {
    assert(emplacement_valide(num_bout));
    const elem& b = boutons[num_bout];
    cache_souris();
    setfillstyle(1, reglages.gris);
    bar(b.x1, b.y1, b.x2, b.y2);
    montre_souris();
}

void restore(elem* boutons, short num_bout) {
    assert(emplacement_valide(num_bout));
    const elem& b = boutons[num_bout];
    cache_souris();
    setfillstyle(1, reglages.gris);
    setcolor(reglages.noir);
    rectangle(b.x1, b.y1, b.x2, b.y2);
    if (b.etat == 0 || b.etat == 1) dessine_bouton(b);
    else dessine_cadre(b);
    montre_souris();
}

void affiche(elem* boutons) {
    const short nombre = boutons[0].x1;
    assert(nombre < nbr_boutons_max);
    cache_souris();
    setfillstyle(1, reglages.gris);
    bar(1, 1, 638, 478);
    trait(blanc_bord, 0, 0, 639, 0);
    trait(blanc_bord, 1, 1, 638, 1);
    trait(blanc_bord, 0, 1, 0, 479);
    trait(blanc_bord, 1, 2, 1, 478);
    trait(reglages.gris_fonce, 1, 479, 639, 479);
    trait(reglages.gris_fonce, 1, 478, 639, 478);
    trait(reglages.gris_fonce, 639, 478, 639, 1);
    trait(reglages.gris_fonce, 638, 478, 638, 1);
    montre_souris();
    for (short i = 1; i <= nombre; ++i) {
        if (reglages.dimension == mode_2d && boutons[i].cache_en_2d) efface(boutons, i);
        else restore(boutons, i);
    }
}

void change(elem* boutons, short num) {
    assert(emplacement_valide(num));
    bascule(boutons[num]);
    restore(boutons, num);
    attend();
    bascule(boutons[num]);
    restore(boutons, num);
}

void inverse(elem* boutons, short num) {
    assert(emplacement_valide(num));
    bascule(boutons[num]);
    restore(boutons, num);
    attend();
}

// The label of the button under the pointer is said each time the pointer
// comes onto another button, or its label changes: held or not, since a
// screen reader's user hears it before pressing.
short num_bout(elem* boutons) {
    short sx = 0;
    short sy = 0;
    unsigned char b = 0;
    pos_souris(sx, sy, b);
    const short nombre = boutons[0].x1;
    assert(nombre < nbr_boutons_max);
    short sous = 0;
    for (short i = 1; i <= nombre && sous == 0; ++i) {
        const elem& e = boutons[i];
        if (e.x1 < sx && sx < e.x2 && e.y1 < sy && sy < e.y2) sous = i;
    }
    dit_le_bouton(sous != 0 ? boutons[sous].txt : "");
    return b == 0 ? 0 : sous;
}

void note_fin_annulable() { widgets.fin_annulable = horloge_ms(); }

// A press that began while Quit still read Cancel, or just after it changed
// back, was meant for Cancel.
bool annulation_tardive() {
    return widgets.fin_annulable && mouse_press_time() < *widgets.fin_annulable + MS_ANNULATION_TARDIVE;
}

// Quit reads Cancel while a plot is drawn, and tells of an export or a sort.
void libelle_quitter(const char* texte) {
    copie(widgets.bt[commun::quitter].txt, texte);
    restore(widgets.bt, commun::quitter);
}
