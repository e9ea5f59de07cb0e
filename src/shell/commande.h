// The command line: what the program is asked to do, read from its arguments,
// and the one thing it does without a window, drawing a library entry into a
// picture file.
//
//   options, lit_options  the arguments read into one request
//   TEXTE_AIDE, VERSION   what --help and --version print
//   dessine_entree        --draw, run to its exit status
#pragma once

#include <string>

// ---- The request -----------------------------------------------------------
struct options {
    enum class action { fenetre, aide, version, dessin_direct, faute };
    action quoi = action::fenetre;
    std::string entree;                 // --draw: an entry's number 1..15 or its name
    std::string sortie = "PLOVIX.BMP";  // --output: the picture's file
    bool inverse = false;               // --inverted: the picture as F2 saves it
    std::string faute;                  // action::faute: the one line that names the fault
};

// Reads argv[1..argc-1]. The first of --help, --version or a fault decides;
// otherwise --draw asks for a picture and nothing at all for the window.
options lit_options(int argc, const char* const* argv);

// ---- What the program prints ------------------------------------------------
extern const char* const TEXTE_AIDE;  // the usage, ending in a newline
extern const char* const VERSION;     // "PLOVIX 1.5"

// ---- Drawing without a window ------------------------------------------------
constexpr int SORTIE_FAUTE = 2;  // a bad command line or a --draw that failed; the window keeps 0, 1, 3

// Draws entry o.entree of the library in the current folder on the headless
// screen, as the window draws it after its Export and DRAW, and writes the
// graph area into o.sortie; a failure is one line on stderr and SORTIE_FAUTE.
int dessine_entree(const options& o);
