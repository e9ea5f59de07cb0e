// Lines for the terminal. Needs nothing but the C++ library.
#include "shell/terminal.h"

#include <cstdio>

namespace {

// Printable ASCII, the space included: a terminal shows it and does nothing else.
bool imprimable(unsigned char c) { return c >= ' ' && c < 127; }

}  // namespace

std::string lisible_au_terminal(const std::string& texte) {
    std::string lisible;
    lisible.reserve(texte.size());
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        if (imprimable(octet)) {
            lisible += c;
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", octet);
        lisible += code;
    }
    return lisible;
}
