// Text entry, typed in place into a push-button: the button shows
// the text with an underscore for the cursor; Enter or a mouse click confirms.
#include <cassert>
#include <cstdio>
#include <cstring>

#include "platform/GRAPH.h"
#include "reglages/REGLAGES.h"
#include "widgets/FENETRE.h"

namespace {

// What get_ch gives for the editing keys that arrive as scan codes: the bytes
// of Ctrl+A, Ctrl+B and Ctrl+C, which a field takes as those keys too.
constexpr unsigned char touche_gauche = touche_ctrl('A');
constexpr unsigned char touche_droite = touche_ctrl('B');
constexpr unsigned char touche_suppr = touche_ctrl('C');
// Home and End, which get_ch gives as 0: the editor reads them beside its codes.
constexpr int touche_debut = 0x100 | scan_debut;
constexpr int touche_fin = 0x100 | scan_fin;
constexpr int longueur_max = 78;  // leaves room in 80 bytes for the cursor and the terminator

// Shows the text in the button with the cursor at pos: after the text, or
// drawn as '_' over the character it stands on; says the text.
void affiche_texte(const char* texte, int pos, short nm_bt) {
    annonce_ecran(annonce::champ, texte);
    elem& b = widgets.bt[nm_bt];
    const int cont = static_cast<int>(std::strlen(texte));
    if (pos == cont) {
        std::snprintf(b.txt, sizeof b.txt, "%s_", texte);
        restore(widgets.bt, nm_bt);
        return;
    }
    std::snprintf(b.txt, sizeof b.txt, "%s", texte);
    restore(widgets.bt, nm_bt);
    // The same text with '_' in place of the character at pos, in the colour
    // and centred justification the redraw left, lands the underscore on it.
    char curseur[80];
    std::snprintf(curseur, sizeof curseur, "%s", texte);
    curseur[pos] = '_';
    cache_souris();
    texte_du_bouton(b, static_cast<int>((b.x1 + b.x2) * 0.5 + 1), static_cast<int>((b.y1 + b.y2) * 0.5 + 1), curseur);
    montre_souris();
}

// The next event as the editor reads it: get_ch's code, or Home or End.
int evenement() {
    short sx = 0;
    short sy = 0;
    unsigned char b = 0;
    bool touche = false;
    while (!touche && b == 0) {
        touche = kbhit() != 0;
        if (!touche) pos_souris(sx, sy, b);
    }
    if (!touche) return touche_entree;
    const int code = getch();
    if (code != 0) return code;
    switch (getch()) {
    case scan_gauche: return touche_gauche;
    case scan_droite: return touche_droite;
    case scan_suppr: return touche_suppr;
    case scan_debut: return touche_debut;
    case scan_fin: return touche_fin;
    default: return 0;
    }
}

}  // namespace

unsigned char get_ch() {
    const int c = evenement();
    return c > 0xFF ? 0 : static_cast<unsigned char>(c);
}

void saisie(char (&v)[80], short nm_bt, std::size_t protegee) {
    assert(protegee <= longueur_max);
    const lecture_clavier lecture(touches_lues::edition);
    while (kbhit()) getch();

    elem& b = widgets.bt[nm_bt];
    const int maxi = static_cast<short>(b.x2 - b.x1) / 9;
    const int mini = static_cast<int>(protegee);
    const unsigned char etat0 = b.etat;

    // The text is edited in a copy, so that v may also be the button's own label.
    // A text longer than the cursor leaves room for (only the library file can
    // hold one) is cut to fit.
    char texte[80];
    std::snprintf(texte, longueur_max + 1, "%s", v);
    int cont = static_cast<int>(std::strlen(texte));

    if (etat0 == 0) inverse(widgets.bt, nm_bt);
    int pos = cont;
    affiche_texte(texte, pos, nm_bt);

    for (int c = evenement(); c != touche_entree; c = evenement()) {
        if (c >= premier_caractere_champ && c <= dernier_caractere_champ) {
            if (cont < maxi && cont < longueur_max) {
                std::memmove(texte + pos + 1, texte + pos, static_cast<size_t>(cont - pos + 1));
                texte[pos] = static_cast<char>(c);
                ++pos;
                ++cont;
            }
        } else if (c == touche_retour) {
            if (pos > mini) {
                std::memmove(texte + pos - 1, texte + pos, static_cast<size_t>(cont - pos + 1));
                --pos;
                --cont;
            }
        } else if (c == touche_gauche) {
            if (pos > mini) --pos;
        } else if (c == touche_droite) {
            if (pos < cont) ++pos;
        } else if (c == touche_debut) {
            if (pos > mini) pos = mini;  // as far as Left goes
        } else if (c == touche_fin) {
            pos = cont;
        } else if (c == touche_suppr) {
            if (pos < cont) {
                std::memmove(texte + pos, texte + pos + 1, static_cast<size_t>(cont - pos));
                --cont;
            }
        }
        affiche_texte(texte, pos, nm_bt);
    }

    if (cont == 0) std::snprintf(texte, sizeof texte, "EMPTY");
    std::snprintf(b.txt, sizeof b.txt, "%s", texte);
    copie(v, texte);
    annonce_ecran(annonce::champ, "");
    if (etat0 == 0) inverse(widgets.bt, nm_bt);
    else restore(widgets.bt, nm_bt);
}
