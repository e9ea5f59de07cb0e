// The window's icon: the program's icon as the bytes of a 64 x 64 PNG file,
// drawn from data/plovix.svg and built into the program (icone_png.cpp is
// written by the build).
#pragma once

#include <cstddef>

extern const unsigned char icone_png[];     // the PNG file, byte for byte
extern const std::size_t taille_icone_png;  // its size in bytes
