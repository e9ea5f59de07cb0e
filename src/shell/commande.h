// The command line: what the program is asked to do, read from its arguments,
// and the one thing it does without a window, drawing a picture file from a
// library entry or from formulas given on the line.
//
//   plage, options, lit_options  the arguments read into one request
//   TEXTE_AIDE, texte_version    what --help and --version print
//   dessine_entree               --draw, run to its exit status
#pragma once

#include <array>
#include <optional>
#include <string>

// ---- The request -----------------------------------------------------------
enum class type_image { bmp, png, svg };  // what the picture file holds

struct options {
    enum class action { fenetre, aide, version, dessin_direct, faute };
    action quoi = action::fenetre;
    std::string entree;        // --draw ENTRY: an entry's number 1..15 or its name; empty: none
    std::string bibliotheque;  // --library: the library file; empty: PLX-15.DAT of the current folder
    std::string dossier;       // -C, --directory: the folder to work in, as named; empty: the current one
    bool donnees = false;      // --data-folder: work in the user's data folder, made on the first start
    // The window's fields that the line sets; those not given keep the entry's
    // or, with no entry, a fresh start's.
    std::optional<std::string> x, y, z;                 // --x, --y, --z: expressions without their labels; z means 3-D
    std::optional<std::array<std::string, 2>> t, u;     // --t, --u MIN:MAX: each a formula, as typed into tmin...
    std::optional<std::array<std::string, 4>> fenetre;  // --window XMIN:XMAX:YMIN:YMAX, each a formula
    std::optional<std::string> divisions;               // --divisions N, a formula as typed into Div.
    std::optional<short> dessin;                        // --style: 0 wireframe, 1 hidden, 2 facets
    bool auto_x = false, auto_y = false;                // --auto x, y or xy: the AutoX and AutoY latches
    std::string sortie = "PLOVIX.BMP";                  // -o, --output: the picture's file; "-" is stdout
    type_image format = type_image::bmp;                // --format, or else from the name's end
    int echelle = 1;                                    // --scale: each screen pixel an N x N square
    bool inverse = false;                               // --inverted: the picture as F2 saves it
    std::string faute;                                  // action::faute: the one line that names the fault
};

constexpr int echelle_max = 8;  // the largest --scale

// Reads argv[1..argc-1]. The first of --help, --version or a fault decides;
// otherwise --draw asks for a picture and nothing at all for the window.
options lit_options(int argc, const char* const* argv);

// ---- What the program prints ------------------------------------------------
extern const char* const TEXTE_AIDE;  // the usage, ending with where to report bugs
extern const char* const VERSION;     // "PLOVIX 1.5"
std::string texte_version();          // --version: the version, the copyright and the licence lines

// ---- Drawing without a window ------------------------------------------------
constexpr int SORTIE_FAUTE = 2;  // a bad command line or a --draw that failed; the window keeps 0 and 1

// Draws on the headless screen what the window draws after Export of the
// entry (if any), the fields set as the line says, and DRAW, and writes the
// graph area into o.sortie as o.format; a failure is one line on stderr and
// SORTIE_FAUTE.
int dessine_entree(const options& o);
