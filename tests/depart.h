// The fixtures the tests of the program's layers start from. A test's own
// fixture derives from one of them in one line, and adds only what its tests
// share: `class Plan : public Programme {};`.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/SHELL.h"

// A fresh headless screen and every layer's state at start-up.
class Depart : public ::testing::Test {
protected:
    void SetUp() override {
        headless::demarre();
        etat_de_depart();
    }
};

// The same, and the screen as the program shows it at start-up.
class Programme : public Depart {
protected:
    void SetUp() override {
        Depart::SetUp();
        montre_depart();
    }
};
