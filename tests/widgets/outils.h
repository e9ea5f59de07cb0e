// Small fixtures shared by the widget tests: a fresh headless screen with the
// program's palette, and button records laid out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "depart.h"
#include "platform/GRAPH.h"
#include "platform/headless.h"
#include "shell/SHELL.h"
#include "widgets/FENETRE.h"

inline std::vector<uint8_t> copie_ecran() {
    const uint8_t* fb = headless::framebuffer();
    return std::vector<uint8_t>(fb, fb + ECRAN_L * ECRAN_H);
}

// Every test starts on a black screen, mouse reset, cursor shown, empty table.
class Ecran : public Depart {
protected:
    void SetUp() override {
        Depart::SetUp();
        palette_16();
        init_souris(0, 0, 639, 479);
        montre_souris();
    }
};
