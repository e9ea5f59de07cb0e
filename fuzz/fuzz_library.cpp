// The library file reader on arbitrary bytes: it must neither crash nor
// overflow, every value it keeps must be one the program can use, and what
// the writer makes of it must read back the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "storage/STORAGE.h"

namespace {

void verifie(bool condition) {
    if (!condition) std::abort();
}

// A text the writer can put on a line of its own and the reader take back whole.
void verifie_texte(const char (&t)[80]) {
    const void* fin = std::memchr(t, '\0', sizeof t);
    verifie(fin != nullptr && fin != t);
    for (const char* p = t; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        verifie(c > ' ' && c != 127);
    }
}

std::string ecrit() {
    char* tampon = nullptr;
    std::size_t taille = 0;
    std::FILE* f = open_memstream(&tampon, &taille);
    verifie(f != nullptr && ecrit_entrees(f));
    std::fclose(f);
    std::string texte(tampon, taille);
    std::free(tampon);
    return texte;
}

void lit(const void* donnees, std::size_t taille) {
    // fmemopen refuses an empty buffer on some C libraries: a one-byte blank reads the same.
    static char blanc[] = " ";
    std::FILE* f = taille != 0 ? fmemopen(const_cast<void*>(donnees), taille, "rb") : fmemopen(blanc, 1, "rb");
    verifie(f != nullptr);
    lit_bibliotheque(f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    lit(donnees, taille);
    for (int k = 0; k < nbr_entrees; ++k) {
        for (const auto* t : {&biblio.nom[k], &biblio.xx[k], &biblio.yy[k], &biblio.zz[k], &biblio.tmi[k],
                              &biblio.tma[k], &biblio.umi[k], &biblio.uma[k]})
            verifie_texte(*t);
        for (const float v : {biblio.xmi[k], biblio.xma[k], biblio.ymi[k], biblio.yma[k]}) verifie(std::isfinite(v));
        const short p = pas_entree(k);
        verifie(p >= 1 && (!entree_3d(k) || p <= 80));
        verifie(dessin_entree(k) >= 0 && dessin_entree(k) <= 2);
    }
    const std::string premier = ecrit();
    lit(premier.data(), premier.size());
    verifie(ecrit() == premier);
    return 0;
}
