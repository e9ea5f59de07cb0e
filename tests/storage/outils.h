// Small fixtures shared by the storage tests: a fresh temporary directory to
// work in, whole-file reads, and the message box as the user sees it.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "plot2d/PLOT2D.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

// For a death-test child: permissions bind even when the tests run as the
// super-user, who then becomes nobody. False when that cannot be done.
inline bool sans_privileges() {
    if (geteuid() != 0) return true;
    constexpr uid_t personne = 65534;
    return setgid(personne) == 0 && setuid(personne) == 0;
}

// For a death-test child: a disk that fills after `octets` bytes of any file.
// The signal that the limit raises is ignored, so writes fail with EFBIG as
// on a full disk.
inline void disque_plein_apres(rlim_t octets) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{octets, octets};
    setrlimit(RLIMIT_FSIZE, &limite);
}

inline std::string contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void ecrit_fichier(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

// The names a folder holds, in order: what a save leaves behind.
inline std::vector<std::string> noms_du_dossier(const std::string& dossier = ".") {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

inline std::string donnee(const char* nom) { return std::string(PLOVIX_TEST_DATA) + "/" + nom; }

// The 14 lines of an entry of a new library file, and the whole new file.
inline std::string entree_neuve() {
    return "EMPTY\r\nEMPTY\r\nEMPTY\r\nEMPTY\r\ntmin=-10\r\ntmax=10\r\numin=-10\r\numax=10\r\n"
           "0.000000\r\n0.000000\r\n0.000000\r\n0.000000\r\n0\r\n0\r\n";
}

inline std::string fichier_neuf() {
    std::string s;
    for (int k = 0; k < 15; ++k) s += entree_neuve();
    return s;
}

// The screen as the program starts it, in the parameters panel where Disk lives.
inline void ecran_parametres() {
    headless::demarre();
    etat_de_depart();
    palette_16();
    init_souris(0, 0, 639, 479);
    reglages.fen_principale = 2;
    initialise();
    montre_souris();
    affiche(widgets.bt);
    headless::limite_attente(5000);
}

// While a message box waits, its title and text must be exactly these: the
// strip above OK is compared with the same texts drawn afresh. A second line
// is below the first, above the OK of the taller box.
inline void verifie_boite(const char* titre, const char* message, const char* seconde = nullptr) {
    constexpr int x1 = 141, x2 = 369, y1 = 181;
    const int y2 = seconde == nullptr ? 214 : 224;
    std::string vu;
    for (int sy = y1; sy <= y2; ++sy)
        for (int sx = x1; sx <= x2; ++sx) vu += static_cast<char>(headless::pixel(sx, sy));

    setfillstyle(1, reglages.blanc);
    bar(x1, y1, x2, y2);
    settextstyle(0, 0, 0);
    settextjustify(1, 1);
    setcolor(reglages.rouge);
    outtextxy(255, 191, titre);
    setcolor(reglages.bleu);
    outtextxy(255, 206, message);
    if (seconde != nullptr) outtextxy(255, 216, seconde);
    std::string attendu;
    for (int sy = y1; sy <= y2; ++sy)
        for (int sx = x1; sx <= x2; ++sx) attendu += static_cast<char>(headless::pixel(sx, sy));
    EXPECT_TRUE(vu == attendu) << "the box does not read " << titre << " / " << message;
}

// Clicks on the library panel's buttons and on the OK of a message box.
inline void clic_import() { headless::clic(85, 455); }
inline void clic_export() { headless::clic(245, 455); }
inline void clic_sauve() { headless::clic(405, 455); }
inline void clic_retour() { headless::clic(560, 455); }
inline void clic_entree(int k) { headless::clic(135, 20 + 28 * k); }
inline void clic_ok() { headless::clic(255, 226); }
