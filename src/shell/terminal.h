// Lines for the terminal: what the program writes on its error output may
// quote a library text or an argument, whose bytes are not all printable.
#pragma once

#include <string>

// The text with every byte that a terminal might act upon, or could not show
// as meant (the controls, DEL and the bytes 128 to 255 of the library's
// character set), written as \x and two hex digits: "\x9b".
std::string lisible_au_terminal(const std::string& texte);
