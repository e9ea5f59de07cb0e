// What the web page and the browser front end (frontal_web.cpp) number alike,
// the one home of those numbers: the kinds of event the page queues, the keys
// the program reads (`touches_lues`), the texts the screen says (`annonce`). The
// build writes them into the page's touches.js, by the names the page gives
// them (tools/gen_touches.cpp).
//
//   Events             the kinds of event, with their three values
//   The page's names   of each kind of event, each `touches_lues`, each `annonce`
#pragma once

#include <array>
#include <cstddef>

#include "platform/GRAPH.h"

// ---- Events --------------------------------------------------------------------
// The kinds of event the page queues, with their three values.
enum class genre_evenement {
    aucun = 0,        // no event in waiting
    bouge = 1,        // x, y
    appui = 2,        // button bit, x, y
    relache = 3,      // button bit, x, y
    caractere = 4,    // a Unicode code point
    code = 5,         // a key byte: Enter, Backspace, Tab, Escape
    etendue = 6,      // a scan code, given as 0 then the code
    perte_focus = 7,  // the page lost the keyboard: every button counts as released
};

// ---- The page's names ------------------------------------------------------------
// A number of the front end, by the name the page gives it.
template <typename Genre>
struct genre_nomme {
    Genre genre;
    const char* nom;
};

// The kinds of event the page queues, by the names of its constants.
constexpr std::array<genre_nomme<genre_evenement>, 7> evenements_page = {{
    {genre_evenement::bouge, "BOUGE"},
    {genre_evenement::appui, "APPUI"},
    {genre_evenement::relache, "RELACHE"},
    {genre_evenement::caractere, "CARACTERE"},
    {genre_evenement::code, "CODE"},
    {genre_evenement::etendue, "ETENDUE"},
    {genre_evenement::perte_focus, "PERTE_FOCUS"},
}};
// The keys the program reads, in their order, by the names the page gives them.
constexpr std::array<genre_nomme<touches_lues>, 4> lues_page = {{
    {touches_lues::commandes, "commandes"},
    {touches_lues::edition, "edition"},
    {touches_lues::trace, "trace"},
    {touches_lues::une_touche, "une_touche"},
}};
// The texts the screen says, in their order, by the names the page gives them
// (its live region of each is `dit-` and the name).
constexpr std::array<genre_nomme<annonce>, 3> annonces_page = {{
    {annonce::message, "message"},
    {annonce::champ, "champ"},
    {annonce::bouton, "bouton"},
}};

// Whether each name of `table` stands at the place of its number: the page
// finds a number's name there.
template <typename Genre, std::size_t N>
constexpr bool en_ordre(const std::array<genre_nomme<Genre>, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].genre) != i) return false;
    return true;
}
static_assert(en_ordre(lues_page) && en_ordre(annonces_page));
