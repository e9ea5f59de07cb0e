// The web page's warm-up: the page's module, made a second time in a worker
// of the page, draws surfaces on the headless front end, so that the
// browser's optimising compiler has the drawing's code ready before the first
// DRAW of the page. The browser runs a function in its baseline code until it
// has run a while, then compiles it again in the background; a page's first
// surface would otherwise run mostly in the baseline code, and twice as long,
// or longer when that compilation waits for a busy machine. The two instances
// share their compiled code and nothing else, so the page's screen and
// settings are not touched.
#include <emscripten.h>

#include <limits>

#include "platform/headless.h"
#include "shell/SHELL.h"
#include "shell/surface_exemple.h"
#include "widgets/FENETRE.h"
#include "widgets/emplacements.h"

namespace {

// A plain surface and one with the sine and the cosine, each drawn in every
// style, the last time with AutoY on.
constexpr const surface_exemple* surfaces[] = {&selle, &tore};
constexpr short styles = 3;  // Wireframe, Hidden facets, Facets
// Drawings of each: the browser takes up a function's optimised code at its
// next call, and some of the drawing's functions are called once a drawing.
constexpr int tours = 3;

}  // namespace

// Called by the page's worker (web/echauffe.js), never by the page's program.
// Needs the headless screen (surface_exemple) and DRAW (shell).
extern "C" EMSCRIPTEN_KEEPALIVE void plovix_echauffe() {
    for (const surface_exemple* s : surfaces) {
        ecran_3d(*s, 0);
        headless::limite_attente(std::numeric_limits<long>::max());  // Cancel is polled, no input comes
        for (int tour = 0; tour < tours; ++tour) {
            for (short style = 0; style < styles; ++style) {
                reglages.dessin = style;
                widgets.bt[commun::auto_y].etat = tour == tours - 1 && style == styles - 1;
                restore(widgets.bt, commun::graphe);
                dessine_graphe();
            }
        }
    }
}
