// The pace of the frames, the one policy of both window front ends (the SDL2
// window and the web page): when a changed screen is shown, and how long a
// loop with nothing to do may sleep. It reads no clock of its own: the front
// end hands it the time of each poll, so that a test drives it with a fake
// clock.
//
//   Times and limits   the clock's readings and the named spans of the policy
//   Questions          what a front end tells and asks at each poll
#pragma once

#include <chrono>

// One front end's frames. Each poll tells it what changed, then asks whether
// to show the frame in waiting; a loop about to sleep asks for how long.
class cadence {
public:
    // ---- Times and limits ----------------------------------------------------
    // Milliseconds on a clock that never goes back, from any origin.
    using instant = std::chrono::duration<double, std::milli>;

    // No more than about 60 frames a second: a frame comes at least PAR_CADRE
    // after the one before.
    static constexpr instant PAR_CADRE{16};
    // A change is shown once the screen has stopped changing for CALME, so
    // that a quick drawing appears whole in one frame: a drawing passing over
    // clipped parts leaves a few polls without change. 2 ms, not 1: the calm
    // must also outlast the turn that the page gives the browser in the middle
    // of a drawing (0.1 to 2 ms without painting) and the browser clocks of a
    // 1 ms grain, or a drawing is shown in halves; in the window it costs a
    // response 1 ms.
    static constexpr instant CALME{2};
    // A long drawing is shown as it goes, a frame every EN_COURS. That is two
    // frames rather than one: a frame shown in the middle of a drawing holds
    // back the next one, the whole drawing, by a whole frame, so a drawing of
    // 16 to 33 ms (a big surface) appears whole in one frame, that much sooner.
    static constexpr instant EN_COURS = 2 * PAR_CADRE;
    // After AVANT_REPOS without activity (a change of the picture, or input),
    // with nothing left to show, a poll sleeps until the next event for at
    // most MS_REPOS: input still wakes it at once, and a waiting loop costs
    // next to nothing (sleeping a millisecond per poll instead still costs
    // 1-2 % of a core).
    static constexpr instant AVANT_REPOS{50};
    static constexpr int MS_REPOS = 100;
    // A change of the mouse buttons stays in force for this many polls before
    // further events are read, so that a quick click is seen by a polling loop.
    static constexpr int POLLS_PAR_BOUTON = 4;

    // ---- Questions -----------------------------------------------------------
    // `par_cadre`: the least time between two frames, PAR_CADRE; zero for a
    // front end whose frames another paces (the page: the browser paints at
    // its own frames, and the page gives it its turn after each one).
    explicit cadence(instant par_cadre);

    void ouvre(instant maintenant);           // the front end opens: no frame shown yet, active now
    void change(instant maintenant);          // the screen changed (its picture or the cursor): a frame waits
    void active(instant maintenant);          // input or drawing: no rest for AVANT_REPOS from now
    bool en_attente() const;                  // a change is not shown yet
    bool au_repos(instant maintenant) const;  // AVANT_REPOS passed without activity
    // Whether the frame in waiting is shown now: once the last frame is
    // `par_cadre` old and the screen has been calm for CALME, or its oldest
    // change has waited EN_COURS. `tout_de_suite` when nothing more can be
    // drawn before the next event: no calm to wait for. The end of a drawing
    // shown as it went does not wait for the last frame to age. True counts
    // the frame shown.
    bool a_montrer(instant maintenant, bool tout_de_suite);
    // How long a resting loop may sleep, in whole milliseconds: MS_REPOS, or
    // up to the time the frame in waiting is due, which no change comes to put
    // off meanwhile; at least 1. `calme` as `tout_de_suite` above.
    int ms_de_repos(instant maintenant, bool calme) const;

private:
    bool attend_le_cadre(bool calme) const;  // a frame now waits for the last one to age

    instant par_cadre_;
    bool en_attente_ = false;
    instant debut_attente_{};       // when the oldest change not shown was seen
    instant dernier_changement_{};  // when the last one was seen
    instant dernier_cadre_{};
    bool cadre_en_cours_ = false;  // the last frame was shown while the screen was still changing
    instant derniere_activite_{};
};
