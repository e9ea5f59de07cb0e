// Text placement in both fonts and the glyphs of the 8 x 8 font.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/GRAPH.h"
#include "platform/headless.h"

namespace {

// The limits start inside out, so the first pixel found sets all four through min and max. When
// nothing is found, x1 stays at ECRAN_L and x2 at -1, and checks such as x1 >= 300 and x2 <= 340
// would still pass: n must be checked before the box means anything.
struct boite {
    int x1 = ECRAN_L, y1 = ECRAN_H, x2 = -1, y2 = -1;
    int n = 0;
};

// The box around every pixel of the colour.
boite encre(int couleur) {
    boite b;
    for (int y = 0; y < ECRAN_H; ++y)
        for (int x = 0; x < ECRAN_L; ++x)
            if (headless::pixel(x, y) == couleur) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
                ++b.n;
            }
    return b;
}

class Texte : public testing::Test {
protected:
    void SetUp() override {
        headless::demarre();
        setcolor(14);
    }
};

TEST_F(Texte, BitmapFontMeasuresEightByEightACharacter) {
    EXPECT_EQ(textwidth("Div.=500"), 64);
    EXPECT_EQ(textheight("Div.=500"), 8);
    settextstyle(0, 0, 0);
    EXPECT_EQ(textwidth("ab"), 16);
    settextstyle(0, 0, 1);
    EXPECT_EQ(textheight("ab"), 8);
}

TEST_F(Texte, JustificationPlacesTheTextCellsAboutThePoint) {
    // The full block fills its cell, so the ink shows the cells exactly.
    struct cas {
        int h, v, x1, y1;
    };
    // Two characters make 16 x 8 pixels. h of 1 moves them left by half the width and h of 2 by
    // the whole width; v of 2 puts the top row on the point, v of 1 lifts it by 4 and v of 0 by 8.
    // For {1, 1} the ink runs from (92, 46) to (107, 53), and the two full cells give 2 x 64 = 128
    // pixels.
    for (const cas c : {cas{0, 2, 100, 50},
                        {1, 1, 100 - 8, 50 - 4},
                        {1, 2, 100 - 8, 50},
                        {0, 1, 100, 50 - 4},
                        {2, 2, 100 - 16, 50},
                        {0, 0, 100, 50 - 8}}) {
        // Each case needs a fresh screen, because encre searches all of it and the blocks of the
        // case before would widen the box.
        headless::demarre();
        setcolor(14);
        settextjustify(c.h, c.v);
        outtextxy(100, 50, "\xdb\xdb");
        const boite b = encre(14);
        SCOPED_TRACE(testing::Message() << "justify " << c.h << "," << c.v);
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        EXPECT_EQ(b.x2, c.x1 + 15);
        EXPECT_EQ(b.y2, c.y1 + 7);
        EXPECT_EQ(b.n, 128);
    }
}

TEST_F(Texte, GlyphsOfLettersAndOfTheTrianglesAreDrawn) {
    settextjustify(0, 2);
    outtextxy(10, 10, "A");
    const boite a = encre(14);
    EXPECT_GT(a.n, 10);
    EXPECT_GE(a.x1, 10);
    EXPECT_LE(a.x2, 17);
    EXPECT_EQ(headless::pixel(10, 10) + headless::pixel(17, 10), 0);  // the apex is narrow

    headless::demarre();
    setcolor(14);
    outtextxy(10, 10, "\x1e");  // the upward triangle: each row at least as wide as the one above
    const boite t = encre(14);
    EXPECT_GT(t.n, 10);
    int avant = 0;
    // The rows come from the box, so the vertical placement does not matter here; the columns 10
    // to 17 do rely on the text starting at x = 10.
    for (int y = t.y1; y <= t.y2; ++y) {
        const int largeur = headless::compte_couleur(10, y, 17, y, 14);
        EXPECT_GE(largeur, avant);
        avant = largeur;
    }

    for (const int code : {16, 17, 31, 130, 135, 156, 176, 196, 225}) {
        headless::demarre();
        setcolor(14);
        // The cast is needed where char is signed: codes above 127 do not fit, and braces refuse a
        // narrowing conversion. The 0 ends the string.
        const char texte[] = {static_cast<char>(code), 0};
        outtextxy(0, 0, texte);
        EXPECT_GT(encre(14).n, 3) << "code " << code;
    }
}

TEST_F(Texte, TextCopiesInTheCurrentColourWithoutBackground) {
    setfillstyle(1, 5);
    bar(0, 0, 100, 100);
    setcolor(9);
    outtextxy(10, 10, "H");
    const boite h = encre(9);
    EXPECT_GT(h.n, 0);
    // The cell has 8 x 8 = 64 pixels, and each must be either letter or untouched fill. A painted
    // background would replace colour 5 and make the sum fall short.
    EXPECT_EQ(headless::compte_couleur(10, 10, 17, 17, 5) + h.n, 64);
}

TEST_F(Texte, OuttextAdvancesOnlyForLeftJustifiedText) {
    moveto(20, 30);
    outtext("abc");
    // Three characters of 8 pixels move x from 20 to 44. The centred text that follows must leave
    // it there.
    EXPECT_EQ(getx(), 44);
    EXPECT_EQ(gety(), 30);
    settextjustify(1, 1);
    outtext("abc");
    EXPECT_EQ(getx(), 44);
}

TEST_F(Texte, StrokedFontAtSizeTwoFitsTheAboutTitleInsideTheGraphArea) {
    const char* titre = "PLOVIX v1.5  2D and 3D functions grapher";
    settextstyle(6, 0, 2);
    EXPECT_LT(textwidth(titre), 476 - 2 * 12);
    EXPECT_GT(textwidth(titre), 300);
    EXPECT_GE(textheight(titre), 14);
    EXPECT_LE(textheight(titre), 20);
    settextjustify(1, 1);
    // Column 255 is the middle of the graph area's columns, 17 to 493.
    outtextxy(255, 100, titre);
    const boite b = encre(14);
    EXPECT_GT(b.n, 300);
    EXPECT_GT(b.x1, 17 + 10);
    EXPECT_LT(b.x2, 493 - 10);
    EXPECT_NEAR((b.x1 + b.x2) / 2.0, 255, 4);
    EXPECT_GT(b.y1, 100 - 12);
    EXPECT_LT(b.y2, 100 + 14);  // descenders below the base line

    settextstyle(0, 0, 0);
    // The title has 40 characters, so going back to the 8 x 8 font gives 320.
    EXPECT_EQ(textwidth(titre), static_cast<int>(std::strlen(titre)) * 8);
}

TEST_F(Texte, TextClipKeepsBothFontsInsideItsRectangleAndNothingElse) {
    for (const int police : {0, 6}) {
        SCOPED_TRACE(police);
        headless::demarre();
        setcolor(14);
        settextstyle(police, 0, 2);
        settextjustify(1, 1);
        settextclip(300, 230, 340, 250);
        // Even at 8 pixels a letter, ten letters centred on 320 would begin at 280, so the text
        // must be cut at 300.
        outtextxy(320, 240, "WWWWWWWWWW");
        const boite b = encre(14);
        EXPECT_GT(b.n, 0);
        EXPECT_GE(b.x1, 300);
        EXPECT_LE(b.x2, 340);
        EXPECT_GE(b.y1, 230);
        EXPECT_LE(b.y2, 250);

        // Lines are not clipped by it; text is free again once it is cleared.
        setcolor(9);
        line(0, 240, 639, 240);
        EXPECT_EQ(encre(9).n, ECRAN_L);
        cleartextclip();
        // A third colour keeps this text apart from the clipped one and from the line, both still
        // on the screen.
        setcolor(13);
        outtextxy(320, 240, "WWWWWWWWWW");
        EXPECT_LT(encre(13).x1, 300);
    }
}

}  // namespace
