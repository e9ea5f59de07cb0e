// Small fixtures shared by the widget tests: a fresh headless screen with the
// program's palette, and button records laid out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

inline void pose(short n, short x1, short y1, short x2, short y2, unsigned char etat, short coul,
                 const char* txt) {
    elem& b = bt[n];
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.etat = etat;
    b.coul = static_cast<unsigned char>(coul);
    std::snprintf(b.txt, sizeof b.txt, "%s", txt);
}

inline std::vector<uint8_t> copie_ecran() {
    const uint8_t* fb = headless::framebuffer();
    return std::vector<uint8_t>(fb, fb + ECRAN_L * ECRAN_H);
}

// Every test starts on a black screen, mouse reset, cursor shown, empty table.
class Ecran : public ::testing::Test {
protected:
    void SetUp() override {
        headless::demarre();
        reglages_depart();
        palette_16();
        init_souris(0, 0, 639, 479);
        montre_souris();
        for (elem& b : bt)
            b = elem{};
    }
};
