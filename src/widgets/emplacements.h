// The slots of the button table `bt` in the program's screen layouts: those
// that both control panels share, then those of the main panel and of the
// parameters panel, which give slots 9 to 22 a button each of their own, and
// those of the library panel, which replaces the whole table while it is open.
// Every layer names a slot through these, all of type short so that a list
// may mix panels.
#pragma once

// ---- Both panels -----------------------------------------------------------
namespace commun {
constexpr short graphe = 1;   // the graph area with its caption strip
constexpr short quitter = 2;  // Quit, which reads Cancel while a plot is drawn
constexpr short produit = 3;  // "PLOVIX 1.5": the about box
constexpr short champ_x = 4;  // the formula fields; in 2-D field z shows the integral's result
constexpr short champ_y = 5;
constexpr short champ_z = 6;
constexpr short auto_x = 7;     // latch: x fitted before each 2-D drawing
constexpr short auto_y = 8;     // latch: y fitted in 2-D, z in 3-D
constexpr short panneau = 13;   // Parameters / Back: the panel switch
constexpr short effacer = 15;   // Erase
constexpr short dessiner = 16;  // DRAW
constexpr short mode = 17;      // 2-D / 3-D
constexpr short ortho = 23;     // "O" latch: orthonormal axes
}  // namespace commun

// ---- Main panel ------------------------------------------------------------
namespace principal {
constexpr short zoom_moins = 9;
constexpr short haut = 10;
constexpr short zoom_plus = 11;
constexpr short gauche = 12;
constexpr short bas = 14;
constexpr short droite = 18;
constexpr short zoombox = 19;
constexpr short trace = 20;
constexpr short derivee = 21;
constexpr short style = 22;  // the 3-D drawing style, shown in 3-D only
constexpr short integrale = 24;
constexpr short nombre = 24;  // buttons in use: bt[0].x1
}  // namespace principal

// ---- Parameters panel ------------------------------------------------------
namespace parametres {
constexpr short xmin = 9;
constexpr short xmax = 10;
constexpr short ymin = 11;
constexpr short ymax = 12;
constexpr short div = 14;
constexpr short tmin = 18;
constexpr short tmax = 19;
constexpr short umin = 20;
constexpr short umax = 21;
constexpr short disque = 22;  // the way into the library panel
constexpr short nombre = 23;  // buttons in use: bt[0].x1
}  // namespace parametres

// ---- Library panel ---------------------------------------------------------
namespace bibliotheque {
constexpr short importer = 1;         // Import: the function on screen into the selected entry
constexpr short retour = 2;           // Return
constexpr short premiere_entree = 3;  // entry k is slot 3 + k
constexpr short formule_x = 18;       // 18, 19, 20: x, y, z of the selected entry
constexpr short sauver = 21;          // Save
constexpr short exporter = 22;        // Export: the selected entry onto the screen
constexpr short nombre = 22;          // buttons in use: bt[0].x1
}  // namespace bibliotheque
