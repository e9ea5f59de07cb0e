// The folder the program works in: the one it was started in, the one that
// -C names, or the user's own data folder, which the desktop entry asks for.
// Its library file and its images are written there.
//
//   entre_dans             -C DIR: works in DIR as it is named
//   dossier_de_donnees     where the user's data folder is
//   entre_dans_les_donnees works in the data folder, made on the first start
//   lieu_pour_message      how a message box names the folder worked in
#pragma once

#include <string>

// ---- Working in a folder ---------------------------------------------------
// Works in the folder named, taken as it is (no ~, no variables): it must be
// an existing folder that this user may write into. "" done, otherwise the
// one line that says why not; the folder worked in is then unchanged.
std::string entre_dans(const std::string& dossier);

// $XDG_DATA_HOME/plovix, $XDG_DATA_HOME being ~/.local/share when it is unset,
// empty or not an absolute path; "" when there is no home folder to find.
std::string dossier_de_donnees();

// Works in the data folder. On the first start it does not exist: it is made,
// with the folders above it that are missing (mode 0700), and gets a copy of
// the example library `exemples` as its library file, when that is a file
// (an empty name: none). "" done, otherwise the one line that says why not.
std::string entre_dans_les_donnees(const std::string& exemples);

// ---- Naming it ---------------------------------------------------------------
// The folder worked in as a message box names it, in at most `largeur`
// characters: the home folder written "~", a longer name cut to its end after
// "...". "" when it is `depart`, the folder the program was started in.
std::string lieu_pour_message(const std::string& depart, std::size_t largeur);

// The folder worked in, as the system names it; "" if it cannot be known.
std::string dossier_courant();
