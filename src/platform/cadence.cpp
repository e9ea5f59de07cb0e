// The pace of the frames (platform/cadence.h). Needs nothing but the times
// that its front end reads.
#include "platform/cadence.h"

#include <algorithm>
#include <cassert>
#include <cmath>

cadence::cadence(instant par_cadre) : par_cadre_(par_cadre) { assert(par_cadre >= instant::zero()); }

// The first frame is due at once: the frame before it is made a whole
// interval old.
void cadence::ouvre(instant maintenant) {
    *this = cadence(par_cadre_);
    dernier_cadre_ = maintenant - par_cadre_;
    derniere_activite_ = maintenant;
}

void cadence::change(instant maintenant) {
    if (!en_attente_) debut_attente_ = maintenant;
    en_attente_ = true;
    dernier_changement_ = maintenant;
}

void cadence::active(instant maintenant) { derniere_activite_ = maintenant; }

bool cadence::en_attente() const { return en_attente_; }

bool cadence::au_repos(instant maintenant) const { return maintenant - derniere_activite_ > AVANT_REPOS; }

// A frame comes `par_cadre_` after the last one, but for the end of a drawing
// shown as it went, which comes as soon as the screen is calm.
bool cadence::attend_le_cadre(bool calme) const { return par_cadre_ > instant::zero() && !(calme && cadre_en_cours_); }

bool cadence::a_montrer(instant maintenant, bool tout_de_suite) {
    if (!en_attente_) return false;
    const bool calme = tout_de_suite || maintenant - dernier_changement_ >= CALME;
    if (attend_le_cadre(calme) && maintenant - dernier_cadre_ < par_cadre_) return false;
    if (!calme && maintenant - debut_attente_ < EN_COURS) return false;
    dernier_cadre_ = maintenant;
    cadre_en_cours_ = !calme;
    en_attente_ = false;
    return true;
}

// While the loop sleeps nothing changes: the frame in waiting is due once the
// screen is calm, and the last frame old enough.
int cadence::ms_de_repos(instant maintenant, bool calme) const {
    if (!en_attente_) return MS_REPOS;
    instant du = calme ? maintenant : dernier_changement_ + CALME;
    if (attend_le_cadre(calme)) du = std::max(du, dernier_cadre_ + par_cadre_);
    const double reste = std::ceil((du - maintenant).count());
    return static_cast<int>(std::clamp(reste, 1.0, static_cast<double>(MS_REPOS)));
}
