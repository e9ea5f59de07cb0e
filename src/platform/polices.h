// The two fonts, generated at build time from the system's font packages:
// the 8 x 8 console glyphs in code page 437 order and the stroked simplex font.
#pragma once

#include <array>
#include <cstdint>

namespace polices {

// One row a byte, top row first, bit 7 the leftmost pixel.
extern const std::array<std::array<uint8_t, 8>, 256> bitmap_8x8;

// A stroked glyph: its strokes are simplex_sommets[debut .. debut + nombre),
// in font units (y downwards), a vertex with x == LEVE lifting the pen.
struct glyphe {
    int8_t gauche, droite;  // advance from gauche to droite
    uint16_t debut, nombre;
};
struct sommet {
    int8_t x, y;
};
constexpr int8_t LEVE = -128;
constexpr int SIMPLEX_PREMIER = 32;  // glyphs for codes 32..126
constexpr int SIMPLEX_HAUT = -12;    // top of the capitals
constexpr int SIMPLEX_BASE = 9;      // base line
extern const std::array<glyphe, 95> simplex;
extern const sommet simplex_sommets[];

}  // namespace polices
