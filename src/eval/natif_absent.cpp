// Builds without the assembler, and processors other than x86-64 (the web
// page among them): no compiled walks, calcul walks the tree by patterns.
#include "eval/natif.h"

bool natif_disponible() { return false; }

code_natif* compile_natif(const noeud*, const appels_natifs&) { return nullptr; }

void libere_natif(code_natif*) {}  // compile_natif gives none
