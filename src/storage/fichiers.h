// Files of the storage, opened and replaced without surprises: nothing that
// is not a regular file is ever opened, and a file is replaced whole, by a
// temporary file of its own beside it that takes its name once complete.
//
//   What a name stands for ... genre_de, lecture_seule, autres_noms, suit_liens,
//                              dossier_du_programme
//   Reading ................. ouvre_en_lecture
//   Replacing ............... remplacement
#pragma once

#include <cstdio>
#include <string>

// ---- What a name stands for ------------------------------------------------
enum class genre { absent, ordinaire, special };  // special: a directory, FIFO, device, socket

genre genre_de(const char* chemin);      // what the name leads to, links followed; never opens it
bool lecture_seule(const char* chemin);  // a file that grants no one writing, or that this user may not write
bool autres_noms(const char* chemin);    // a regular file that has further names, hard links to it
std::string suit_liens(const std::string& chemin);  // the name its symbolic links end at; itself when none
std::string dossier_du_programme();                 // the running program's folder, "" when the system does not tell it

// ---- Reading ---------------------------------------------------------------
// A regular file opened for reading, never blocking on what it turns out to
// be; -1 otherwise, with errno ENOENT when nothing has the name.
int ouvre_en_lecture(const char* chemin);

// ---- Replacing a file whole ------------------------------------------------
enum class pose { remplace, si_absent };
// Whether the contents reach the disk before they take the name, or are left
// for the system to write, as a batch of pictures is that another run redoes.
enum class tenue { sur_disque, en_cache };  // over what has the name, or only where nothing has it

// A temporary file created exclusively beside the target under a name of its
// own ("<target>.plovix-<six letters or digits>.tmp", the target's name cut
// where the whole would pass the folder's limit), so that two programs never
// share one. It is created readable by its owner alone and given the target's
// owner, group and mode before anything is written into it; it is removed on
// every failure and when the object goes without having been put in place.
// Those that killed programs left under such names are removed once they are
// ten minutes old; no other file ever is.
class remplacement {
public:
    explicit remplacement(std::string cible);  // creates the temporary file; flux() is nullptr if it could not
    ~remplacement();                           // removes the temporary file unless it was put in place
    remplacement(const remplacement&) = delete;
    remplacement& operator=(const remplacement&) = delete;

    std::FILE* flux() const { return flux_; }  // where the new contents go
    // Flushed to the disk (with sur_disque), then put at the target's name;
    // false on any failure, the target left as it was. With si_absent, a file
    // that took the name meanwhile stays and counts as success. The target's
    // old leftover temporary files are removed then.
    bool termine(pose p = pose::remplace, tenue t = tenue::sur_disque);

private:
    std::string cible_;
    std::string temporaire_;
    std::FILE* flux_ = nullptr;
};
