// The keys as the program reads them, the one table of their numbers: the
// byte of a key that has one, and the scan code that follows a 0 for a key
// that has none. The window's key mapping and the program's modes name them
// from here; so does the web page, whose table (touches.js) the build writes
// from the browser's names below (tools/gen_touches.cpp).
//
//   Keys with a byte      Backspace, Tab, Enter, Escape; Ctrl with a letter;
//                         the characters a field takes
//   Scan codes            the function keys, the editing keys, Alt with a letter
//   The browser's names   the keys of the page, as KeyboardEvent names them
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// ---- Keys with a byte --------------------------------------------------------
constexpr int touche_retour = 8;   // Backspace
constexpr int touche_tab = 9;      // Tab
constexpr int touche_entree = 13;  // Enter
constexpr int touche_echap = 27;   // Escape
// Ctrl with a letter (A to Z) gives the letter's place in the alphabet; a
// field takes Ctrl+A and Ctrl+B as Left and Right.
constexpr int touche_ctrl(char lettre) {
    assert(lettre >= 'A' && lettre <= 'Z');
    return lettre - 'A' + 1;
}
// The characters of the code page that a field takes, from the first to the
// last: no space, no control code.
constexpr int premier_caractere_champ = 33;
constexpr int dernier_caractere_champ = 159;

// ---- Scan codes ----------------------------------------------------------------
// F1 to F10 follow each other from scan_f1.
constexpr int scan_f1 = 59;
constexpr int scan_f(int n) {
    assert(n >= 1 && n <= 10);
    return scan_f1 + n - 1;
}
constexpr int scan_f2 = scan_f(2);
// The editing keys, those of the keypad without Num Lock too.
constexpr int scan_debut = 71;  // Home
constexpr int scan_haut = 72;   // Up
constexpr int scan_page_haut = 73;
constexpr int scan_gauche = 75;  // Left
constexpr int scan_droite = 77;  // Right
constexpr int scan_fin = 79;     // End
constexpr int scan_bas = 80;     // Down
constexpr int scan_page_bas = 81;
constexpr int scan_inser = 82;  // Insert
constexpr int scan_suppr = 83;  // Delete
// Alt with a letter, by letter from A to Z: the places of the letters on the keyboard.
constexpr std::array<int, 26> scans_alt = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr int scan_alt(char lettre) {
    assert(lettre >= 'A' && lettre <= 'Z');
    return scans_alt[static_cast<std::size_t>(lettre - 'A')];
}
constexpr int scan_alt_x = scan_alt('X');  // ends the program

// ---- The browser's names -------------------------------------------------------
// A key of the page by the name the browser gives it, and its number.
struct touche_nommee {
    const char* nom;  // KeyboardEvent.key, or KeyboardEvent.code for a key read with Ctrl
    int code;
};

// The keys with a byte.
constexpr std::array<touche_nommee, 4> touches_page = {{
    {"Enter", touche_entree},
    {"Backspace", touche_retour},
    {"Tab", touche_tab},
    {"Escape", touche_echap},
}};
// The keys read with Ctrl; the page leaves every other one to the browser.
constexpr std::array<touche_nommee, 2> touches_ctrl_page = {{
    {"KeyA", touche_ctrl('A')},
    {"KeyB", touche_ctrl('B')},
}};
// The keys that give a scan code: those of the window but F5, which the
// browser keeps (it reloads the page).
constexpr std::array<touche_nommee, 19> scans_page = {{
    {"F1", scan_f1},
    {"F2", scan_f2},
    {"F3", scan_f(3)},
    {"F4", scan_f(4)},
    {"F6", scan_f(6)},
    {"F7", scan_f(7)},
    {"F8", scan_f(8)},
    {"F9", scan_f(9)},
    {"F10", scan_f(10)},
    {"Home", scan_debut},
    {"ArrowUp", scan_haut},
    {"PageUp", scan_page_haut},
    {"ArrowLeft", scan_gauche},
    {"ArrowRight", scan_droite},
    {"End", scan_fin},
    {"ArrowDown", scan_bas},
    {"PageDown", scan_page_bas},
    {"Insert", scan_inser},
    {"Delete", scan_suppr},
}};
