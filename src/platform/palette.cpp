// The palette: 16 registers naming entries of the adapter's 64 colours.
#include "platform/GRAPH.h"
#include "platform/device.h"

namespace device {

palette couleurs;

// The adapter's own colours: entry bits 0..2 are blue, green and red at two
// thirds, bits 3..5 the same at one third.
void palette_depart() {
    constexpr std::array<int8_t, 16> depart = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    couleurs.registres = depart;
    for (int k = 0; k < 64; ++k) {
        auto niveau = [k](int fort, int faible) {
            return static_cast<uint8_t>(((k >> fort) & 1) * 42 + ((k >> faible) & 1) * 21);
        };
        couleurs.entrees[static_cast<size_t>(k)] = {niveau(2, 5), niveau(1, 4), niveau(0, 3)};
    }
    couleurs.changee = true;
}

}  // namespace device

using device::couleurs;

void getpalette(palette_ecran* pal) {
    if (pal == nullptr) return;
    pal->size = 16;
    for (size_t k = 0; k < 16; ++k) pal->colors[k] = couleurs.registres[k];
}

void setrgbpalette(int entree, int r, int g, int b) {
    if (entree < 0 || entree > 63) return;
    couleurs.entrees[static_cast<size_t>(entree)] = {static_cast<uint8_t>(r & 63), static_cast<uint8_t>(g & 63),
                                                     static_cast<uint8_t>(b & 63)};
    couleurs.changee = true;
}

uint32_t couleur_affichee(int index) {
    const auto& rgb = couleurs.entrees[static_cast<size_t>(couleurs.registres[static_cast<size_t>(index & 15)] & 63)];
    auto huit = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
    return huit(rgb[0]) << 16 | huit(rgb[1]) << 8 | huit(rgb[2]);
}
