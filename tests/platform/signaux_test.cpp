// SIGTERM, SIGINT and SIGHUP end the program at its next poll, after the end
// that a closed window makes, with the status 128 + the signal's number; a
// hang-up that the program was started not to hear (nohup) is not heard.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/GRAPH.h"
#include "platform/headless.h"

namespace {

TEST(Signaux, AStoppingSignalEndsTheProgramAtTheNextPollWithItsStatus) {
    struct cas_signal {
        int numero;
        int status;
    };
    for (const cas_signal c : {cas_signal{SIGTERM, 143}, cas_signal{SIGINT, 130}, cas_signal{SIGHUP, 129}}) {
        SCOPED_TRACE(c.numero);
        headless::demarre();
        headless::arret_sur_signal();
        graphique();
        std::raise(c.numero);
        EXPECT_FALSE(headless::ecran_ferme());  // the handler itself does nothing more
        try {
            kbhit();
            FAIL() << "the poll went on";
        } catch (const headless::Sortie& s) {
            EXPECT_EQ(s.status, c.status);
        }
        EXPECT_TRUE(headless::ecran_ferme());
        // Acted upon once: the next run polls as usual.
        headless::demarre();
        headless::arret_sur_signal();
        graphique();
        EXPECT_EQ(kbhit(), 0);
    }
}

// nohup starts a program with hang-ups ignored: they stay so.
TEST(Signaux, AHangUpIgnoredAtTheStartStaysIgnored) {
    std::signal(SIGHUP, SIG_IGN);
    headless::demarre();
    headless::arret_sur_signal();
    graphique();
    std::raise(SIGHUP);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_FALSE(headless::ecran_ferme());
    std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
