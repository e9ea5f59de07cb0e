// Storage: the function library file "PLX-15.DAT" with its panel, and the BMP
// export of the graph area.
#pragma once

// ---- Function library ------------------------------------------------------
constexpr int nbr_entrees = 15;
extern char nom[nbr_entrees][80];
extern char xx[nbr_entrees][80], yy[nbr_entrees][80], zz[nbr_entrees][80];
extern char tmi[nbr_entrees][80], tma[nbr_entrees][80], umi[nbr_entrees][80], uma[nbr_entrees][80];
extern float xmi[nbr_entrees], xma[nbr_entrees], ymi[nbr_entrees], yma[nbr_entrees];
extern const char* const NOM_BIBLIOTHEQUE;   // "PLX-15.DAT"

void disque();           // the library panel, from reading the file to closing
void boutons_disque();   // lays out the panel's 22 buttons

// ---- BMP export ------------------------------------------------------------
void sauve_BMP(const char* nom, unsigned char inverse);   // graph area as an 8-bit BMP; 1 inverts
