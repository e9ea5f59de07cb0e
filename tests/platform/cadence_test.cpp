// The pace of the frames, on a fake clock: which polls show a frame while the
// screen changes and once it is calm, with the window's frame interval and
// without one (the page's), and how long a resting loop is told to sleep.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/cadence.h"

namespace {

using instant = cadence::instant;

// Polls come every POLL ms (a power of two, so that the times add up exactly).
constexpr double POLL = 0.125;

// A script of polls from 0 to `fin`: the screen changes at the polls within
// each [debut, fin) span of `changements`.
struct script {
    std::vector<std::pair<double, double>> changements;
    double fin;
    bool tout_de_suite = false;  // every poll is one of a loop that draws nothing more before the next event
};

bool change_a(const script& s, double t) {
    for (const auto& [debut, fin] : s.changements)
        if (t >= debut && t < fin) return true;
    return false;
}

// The times of the polls that show a frame.
std::vector<double> cadres_montres(instant par_cadre, const script& s) {
    cadence c(par_cadre);
    c.ouvre(instant{0});
    std::vector<double> montres;
    for (int n = 0; n * POLL <= s.fin; ++n) {
        const double t = n * POLL;
        if (change_a(s, t)) c.change(instant{t});
        if (c.a_montrer(instant{t}, s.tout_de_suite)) montres.push_back(t);
    }
    return montres;
}

constexpr instant FENETRE = cadence::PAR_CADRE;
constexpr instant PAGE = instant::zero();

TEST(Cadence, ShowsFramesAsTheScreenChangesAndSettles) {
    const struct {
        const char* cas;
        instant par_cadre;
        script s;
        std::vector<double> attendus;
    } cas[] = {
        // A drawing that never stops is shown a frame every EN_COURS, never
        // two within PAR_CADRE.
        {"continuous drawing, window", FENETRE, {{{0, 200}}, 200}, {32, 64.125, 96.25, 128.375, 160.5, 192.625}},
        {"continuous drawing, page", PAGE, {{{0, 200}}, 200}, {32, 64.125, 96.25, 128.375, 160.5, 192.625}},
        // A quick drawing appears whole, once the screen has been calm for CALME.
        {"a burst then quiet", FENETRE, {{{0, 5}}, 30}, {6.875}},
        {"a burst then quiet, page", PAGE, {{{0, 5}}, 30}, {6.875}},
        // A second burst soon after a frame waits for the frame interval in
        // the window, not in the page.
        {"two bursts, window", FENETRE, {{{0, 1}, {10, 11}}, 40}, {2.875, 18.875}},
        {"two bursts, page", PAGE, {{{0, 1}, {10, 11}}, 40}, {2.875, 12.875}},
        // The end of a drawing shown as it went comes once calm, less than
        // PAR_CADRE after the frame in its middle.
        {"end of a long drawing", FENETRE, {{{0, 40}}, 80}, {32, 41.875}},
        // A loop that draws nothing more before the next event has no calm to
        // wait for; the window's frame interval still holds.
        {"tout_de_suite, window", FENETRE, {{{0, POLL}, {5, 5 + POLL}}, 40, true}, {0, 16}},
        {"tout_de_suite, page", PAGE, {{{0, POLL}, {5, 5 + POLL}}, 40, true}, {0, 5}},
        // Nothing changes: nothing is shown.
        {"nothing changes", FENETRE, {{}, 100}, {}},
    };
    for (const auto& c : cas) EXPECT_EQ(cadres_montres(c.par_cadre, c.s), c.attendus) << c.cas;
}

TEST(Cadence, TellsARestingLoopToSleepUntilTheFrameInWaitingIsDue) {
    // A frame shown at 2.875 (a change at 0.875, then calm), then changes at
    // 5 and at 7: how long a loop resting at `t` is told to sleep.
    const auto apres_un_cadre = [](instant par_cadre) {
        cadence c(par_cadre);
        c.ouvre(instant{0});
        c.change(instant{0.875});
        EXPECT_TRUE(c.a_montrer(instant{2.875}, false));
        return c;
    };
    const struct {
        const char* cas;
        instant par_cadre;
        double t;
        bool calme;
        int attendu;
    } cas[] = {
        {"the window, for the frame interval", FENETRE, 7, false, 12},
        {"the window, for the interval, nothing more drawn", FENETRE, 7, true, 12},
        {"the window, the frame due already: a millisecond", FENETRE, 18.875, false, 1},
        {"the page, for the calm", PAGE, 7, false, 2},
        {"the page, for the calm partly gone, rounded up", PAGE, 8.5, false, 1},
        {"the page, nothing more drawn", PAGE, 7, true, 1},
    };
    for (const auto& c : cas) {
        cadence r = apres_un_cadre(c.par_cadre);
        r.change(instant{5});
        r.change(instant{7});
        EXPECT_EQ(r.ms_de_repos(instant{c.t}, c.calme), c.attendu) << c.cas;
    }

    cadence rien(FENETRE);
    rien.ouvre(instant{0});
    EXPECT_EQ(rien.ms_de_repos(instant{10}, false), cadence::MS_REPOS) << "nothing in waiting";
    EXPECT_FALSE(rien.a_montrer(instant{10}, true));
}

// Sleeping as long as it is told, from the last change on, a loop wakes to a
// frame that is due: the two answers agree.
TEST(Cadence, AfterTheSleepItIsToldTheFrameIsDue) {
    for (const instant par_cadre : {FENETRE, PAGE})
        for (const bool calme : {false, true})
            for (const double derniere : {3.0, 10.5, 17.25, 40.0}) {
                cadence c(par_cadre);
                c.ouvre(instant{0});
                c.change(instant{0});
                ASSERT_TRUE(c.a_montrer(instant{2}, false));
                c.change(instant{derniere});
                const instant reveil = instant{derniere} + instant{c.ms_de_repos(instant{derniere}, calme)};
                EXPECT_TRUE(c.a_montrer(reveil, calme)) << "last change at " << derniere << ", calm " << calme;
            }
}

// A loop rests once AVANT_REPOS has passed without activity.
TEST(Cadence, RestsAfterAWhileWithoutActivity) {
    cadence c(FENETRE);
    c.ouvre(instant{0});
    EXPECT_FALSE(c.au_repos(cadence::AVANT_REPOS));
    EXPECT_TRUE(c.au_repos(cadence::AVANT_REPOS + instant{POLL}));
    c.active(instant{60});
    EXPECT_FALSE(c.au_repos(instant{60} + cadence::AVANT_REPOS));
    c.change(instant{200});  // a change alone is no activity
    EXPECT_TRUE(c.au_repos(instant{200}));
}

}  // namespace
