// Lines for the terminal: printable ASCII stays, every other byte is written
// as \x and two hex digits.
#include <gtest/gtest.h>

#include <string>

#include "shell/terminal.h"

namespace {

TEST(LisibleAuTerminal, EscapesEveryByteButPrintableAscii) {
    struct Cas {
        std::string texte, lisible;
    };
    for (const Cas& c : {
             Cas{"x(t)=SIN(T) ~!", "x(t)=SIN(T) ~!"},
             Cas{"y(t)=\23331m", "y(t)=\\x9b31m"},  // 0x9b, the one-byte control sequence introducer
             Cas{"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
             Cas{std::string("a\0b", 3), "a\\x00b"},
             Cas{"\x7f\x80\xff", "\\x7f\\x80\\xff"},
             Cas{"", ""},
         }) {
        EXPECT_EQ(lisible_au_terminal(c.texte), c.lisible);
    }
}

}  // namespace
