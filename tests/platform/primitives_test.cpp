// The framebuffer primitives: inclusive rectangles, lines with both ends,
// write modes, polygons, clipping and saved rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/GRAPH.h"
#include "platform/device.h"
#include "platform/headless.h"

namespace {

// Draws with the GRAPH.h calls on the headless screen and inspects the resulting pixels, by
// counting a colour, reading single points or comparing whole copies of the framebuffer. Each test
// starts from a fresh screen, and loops that count or compare call headless::demarre again before
// each drawing. For lines and filled polygons, two slow reference routines paint the expected
// picture one pixel at a time, and random shapes are compared with it. Other tests cover the write
// mode, clipping, the current position, the changed-screen flag, saved rectangles and the list of
// noted shapes.
class Primitives : public testing::Test {
protected:
    void SetUp() override { headless::demarre(); }
    static int total(int couleur) { return headless::compte_couleur(0, 0, ECRAN_L - 1, ECRAN_H - 1, couleur); }
    // A snapshot with one byte per pixel, row after row, so pixel (x, y) is at y * ECRAN_L + x.
    // Later drawing does not alter it.
    static std::vector<uint8_t> copie() {
        return {headless::framebuffer(), headless::framebuffer() + ECRAN_L * ECRAN_H};
    }
    // A busy background, so that XOR faults show.
    static void motif() {
        // The colour changes every 7 columns and every 5 rows, so (14, 10) gets 2 + 2 = 4. On a
        // plain background a pixel flipped wrongly could pass unseen.
        for (int y = 0; y < ECRAN_H; ++y)
            for (int x = 0; x < ECRAN_L; ++x) putpixel(x, y, (x / 7 + y / 5) % 16);
    }
};

TEST_F(Primitives, BarFillsTheInclusiveRectangleInTheFillColourWithoutOutline) {
    setcolor(14);
    setfillstyle(1, 3);
    bar(20, 10, 10, 15);  // corners in any order
    EXPECT_EQ(headless::compte_couleur(10, 10, 20, 15, 3), 11 * 6);
    // The same count over the whole screen proves that nothing was painted outside the rectangle.
    EXPECT_EQ(total(3), 11 * 6);
    EXPECT_EQ(total(14), 0);
}

TEST_F(Primitives, RectangleIsTheOutlineOfTheInclusiveRectangle) {
    setcolor(5);
    rectangle(10, 10, 20, 15);
    // Top and bottom rows have 11 pixels each; the two sides add only the 4 rows between them, 11
    // to 14, so the corners are counted once: 30 in all.
    EXPECT_EQ(total(5), 2 * 11 + 2 * 4);
    for (const auto& [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}}) EXPECT_EQ(getpixel(x, y), 5);
    EXPECT_EQ(headless::compte_couleur(11, 11, 19, 14, 0), 9 * 4);
}

TEST_F(Primitives, LineDrawsBothEndsAndOnePixelPerStepOfTheLongerAxis) {
    struct cas {
        int x1, y1, x2, y2;
    };
    // A single point, a horizontal, a vertical drawn upwards, one slanted line in both directions,
    // a steep line and an exact diagonal.
    for (const cas c : {cas{5, 5, 5, 5},
                        {10, 20, 60, 20},
                        {30, 40, 30, 5},
                        {0, 0, 100, 37},
                        {100, 37, 0, 0},
                        {50, 10, 43, 90},
                        {200, 200, 150, 250}}) {
        headless::demarre();
        setcolor(9);
        line(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        EXPECT_EQ(getpixel(c.x1, c.y1), 9);
        EXPECT_EQ(getpixel(c.x2, c.y2), 9);
        // From (50,10) to (43,90) the spans are 7 and 80, so 81 pixels are due; a single point
        // gives 0 + 1 = 1. More would mean doubled steps, fewer a gap.
        EXPECT_EQ(total(9), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    }
}

// The line rule written plainly: step i of the longer axis lies at a minor
// offset of round(i * minor / major), halves rounded up; each pixel copied or
// flipped in turn.
void trace_comme_la_regle(std::vector<uint8_t>& ecran, int x1, int y1, int x2, int y2, uint8_t v, bool ou_exclusif) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), majeur = std::max(dx, dy), mineur = std::min(dx, dy);
    for (int i = 0; i <= majeur; ++i) {
        // Integer rounding: adding half the divisor before dividing rounds halves up. From (0,0)
        // to (100,37), step 50 gives (3700 + 100) / 200 = 19 for the exact 18.5. The test for 0
        // avoids dividing by zero on a single point.
        const int m = majeur == 0 ? 0 : (2 * i * mineur + majeur) / (2 * majeur);
        // The direction is applied after rounding, so a half goes away from the first end
        // whichever way the line runs. When both spans are equal, x counts as the longer axis.
        const int x = x1 + (x2 >= x1 ? 1 : -1) * (dx >= dy ? i : m);
        const int y = y1 + (y2 >= y1 ? 1 : -1) * (dx >= dy ? m : i);
        // There is no clipping here: both ends must lie on the screen, or the index leaves the
        // vector.
        uint8_t& p = ecran[static_cast<size_t>(y) * ECRAN_L + x];
        p = ou_exclusif ? p ^ v : v;
    }
}

TEST_F(Primitives, LinesOnTheScreenPaintThePixelsOfThePlainRule) {
    // Long and short lines in every direction, copied and flipped over a busy
    // background, with their ends anywhere on the screen, its edges included.
    std::mt19937 alea(23);
    std::uniform_int_distribution<int> colonne(0, ECRAN_L - 1), rangee(0, ECRAN_H - 1), pres(-9, 9);
    for (int essai = 0; essai < 400; ++essai) {
        // Odd rounds flip and even rounds copy. The colour below is essai % 16, odd in odd rounds,
        // so a flipping line never has colour 0, which would change nothing.
        const bool ou_exclusif = essai % 2 == 1;
        const int x1 = colonne(alea), y1 = rangee(alea);
        // In each four rounds the first two take a far end anywhere and the other two one within 9
        // pixels of the start. The clamp keeps short lines on the screen, as the reference routine
        // requires.
        const int x2 = essai % 4 < 2 ? colonne(alea) : std::clamp(x1 + pres(alea), 0, ECRAN_L - 1);
        const int y2 = essai % 4 < 2 ? rangee(alea) : std::clamp(y1 + pres(alea), 0, ECRAN_H - 1);
        const auto v = static_cast<uint8_t>(essai % 16);
        headless::demarre();
        motif();
        // The expected picture is copied before line() draws, so both start from the same
        // background.
        auto attendu = copie();
        trace_comme_la_regle(attendu, x1, y1, x2, y2, v, ou_exclusif);
        setwritemode(ou_exclusif ? 1 : 0);
        setcolor(v);
        line(x1, y1, x2, y2);
        setwritemode(0);
        ASSERT_EQ(copie(), attendu) << "line " << essai << ": " << x1 << "," << y1 << " - " << x2 << "," << y2;
    }
}

TEST_F(Primitives, XorOutlinesDrawnTwiceRestoreThePixels) {
    motif();
    const auto avant = copie();
    const int poly[] = {300, 300, 350, 310, 340, 380, 290, 350, 300, 300};
    setwritemode(1);
    setcolor(11);
    // Each round flips the same set of pixels, so the second undoes the first, even where shapes
    // cross. The moveto and the final lineto to (400, 400) make both rounds follow the same path.
    for (int fois = 0; fois < 2; ++fois) {
        line(10, 10, 200, 77);
        rectangle(50, 60, 150, 160);
        drawpoly(5, poly);
        moveto(400, 400);
        linerel(30, -12);
        lineto(400, 400);
    }
    EXPECT_EQ(copie(), avant);
}

TEST_F(Primitives, XorRectangleFlipsEveryPixelOfItsOutlineOnce) {
    setwritemode(1);
    setcolor(7);
    rectangle(10, 10, 40, 30);
    // Rows 10 and 30 give 31 pixels each and the sides 19 each, 100 in all. Corners flipped by two
    // sides would return to 0 and leave only 96.
    EXPECT_EQ(total(7), 2 * 31 + 2 * 19);  // corners included, not cancelled
}

TEST_F(Primitives, BarPixelTextAndFillAlwaysCopyInXorMode) {
    setfillstyle(1, 5);
    bar(0, 0, 100, 100);
    setwritemode(1);
    setfillstyle(1, 3);
    bar(0, 0, 9, 9);
    // Flipping would have given 5 ^ 3 = 6, so a 3 proves that the bar was copied.
    EXPECT_EQ(getpixel(5, 5), 3);
    putpixel(20, 20, 3);
    EXPECT_EQ(getpixel(20, 20), 3);
    setcolor(3);
    outtextxy(30, 30, "\xdb");  // the full block
    EXPECT_EQ(headless::compte_couleur(30, 30, 37, 37, 3), 64);
    setfillstyle(1, 2);
    const int carre[] = {50, 50, 60, 50, 60, 60, 50, 60};
    fillpoly(4, carre);
    EXPECT_EQ(getpixel(55, 55), 2);
    // The outline is copied too: flipping 3 over the fill's 2 would give 1.
    EXPECT_EQ(getpixel(50, 55), 3);
}

TEST_F(Primitives, FillpolyFillsInTheFillColourAndOutlinesClosedInTheCurrentColour) {
    setcolor(14);
    setfillstyle(1, 2);
    const int quad[] = {100, 100, 200, 110, 190, 180, 110, 170};  // not closed by the caller
    fillpoly(4, quad);
    EXPECT_EQ(getpixel(150, 140), 2);
    EXPECT_EQ(getpixel(100, 100), 14);
    EXPECT_EQ(getpixel(105, 135), 14);  // on the closing edge (110,170)-(100,100)
    EXPECT_EQ(getpixel(99, 140), 0);
    EXPECT_EQ(getpixel(201, 140), 0);
}

TEST_F(Primitives, FlattenedPolygonStillShowsItsOutline) {
    setcolor(12);
    setfillstyle(1, 0);
    // All the points share row 50, so the fill finds no edge crossing it; the 81 pixels from 10 to
    // 90 come from the outline alone.
    const int plat[] = {10, 50, 60, 50, 90, 50, 10, 50};
    fillpoly(4, plat);
    EXPECT_EQ(headless::compte_couleur(10, 50, 90, 50, 12), 81);
}

// The fill rule written plainly, in fill colour 5 and outline colour 9: every
// row's crossings sorted, each span's ends rounded, each pixel set in turn.
void remplit_comme_la_regle(int n, const int* pts) {
    for (int y = 0; y < ECRAN_H; ++y) {
        std::vector<double> x;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            double xa = pts[2 * k], ya = pts[2 * k + 1], xb = pts[2 * j], yb = pts[2 * j + 1];
            // A horizontal edge crosses no row, and its slope would divide by zero.
            if (ya == yb) continue;
            if (ya > yb) {
                std::swap(xa, xb);
                std::swap(ya, yb);
            }
            // An edge owns its upper row but not its lower one. A corner where one edge ends and
            // the next goes on downwards thus counts once, and each row gets an even number of
            // crossings.
            if (y < ya || y >= yb) continue;
            x.push_back(xa + (y - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(x.begin(), x.end());
        // Crossings are taken in pairs, first to second, third to fourth, and the gaps between
        // pairs stay empty. Both rounded ends are painted: 10.5 and 20.2 fill columns 11 to 20.
        // Limiting the span to 0..639 avoids walking across far-off columns.
        for (size_t k = 0; k + 1 < x.size(); k += 2)
            for (double c = std::max(std::round(x[k]), 0.0); c <= std::min(std::round(x[k + 1]), 639.0); ++c)
                putpixel(static_cast<int>(c), y, 5);
    }
    // The outline comes after the fill and covers its border, including the lowest row that the
    // crossing rule leaves out. It uses line() itself, so this reference checks the fill and
    // relies on the line tests for the edges.
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        setcolor(9);
        line(pts[2 * k], pts[2 * k + 1], pts[2 * j], pts[2 * j + 1]);
    }
}

TEST_F(Primitives, FillpolyPaintsThePixelsOfThePlainEvenOddRule) {
    // Facets as the surfaces give them, crossed ones, slivers, polygons far
    // off the screen and polygons of more points than the fill keeps at hand;
    // every third one a small facet, whose rows often cross an edge half-way
    // between two pixels.
    std::mt19937 alea(17);
    std::uniform_int_distribution<int> pres(-20, 660), loin(-40000, 40000), nombre(3, 24), petit(0, 12);
    for (int essai = 0; essai < 600; ++essai) {
        const int n = essai % 4 == 0 ? nombre(alea) : 4;
        std::vector<int> pts(static_cast<size_t>(2 * n));
        const int ox = pres(alea), oy = pres(alea) % ECRAN_H;
        // Even indexes are x and odd ones y. The far-off case is tested first: round 19 fits both
        // conditions and becomes a far polygon, not a small facet around (ox, oy).
        for (size_t k = 0; k < pts.size(); ++k)
            pts[k] = essai % 10 == 9 ? loin(alea) : essai % 3 == 1 ? (k % 2 ? oy : ox) + petit(alea) : pres(alea);
        headless::demarre();
        setcolor(9);
        setfillstyle(1, 5);
        fillpoly(n, pts.data());
        // The result has to be copied before demarre clears the screen for the reference drawing.
        const auto rapide = copie();
        headless::demarre();
        remplit_comme_la_regle(n, pts.data());
        ASSERT_EQ(rapide, copie()) << "polygon " << essai << " of " << n << " points";
    }
}

TEST_F(Primitives, DrawpolyClosesOnlyWhenTheLastPointRepeatsTheFirst) {
    setcolor(10);
    const int ouvert[] = {10, 10, 50, 10, 50, 50};
    drawpoly(3, ouvert);
    EXPECT_EQ(getpixel(30, 30), 0);  // on the diagonal that would close it
    const int ferme[] = {110, 10, 150, 10, 150, 50, 110, 10};
    drawpoly(4, ferme);
    EXPECT_EQ(getpixel(130, 30), 10);
}

TEST_F(Primitives, EverythingClipsToTheScreenEvenFarBeyondIt) {
    setcolor(4);
    // The visible part is the diagonal from (0,0) to (479,479), one pixel per row.
    line(-32767, -32767, 32767, 32767);
    EXPECT_EQ(total(4), ECRAN_H);
    EXPECT_EQ(getpixel(0, 0), 4);
    EXPECT_EQ(getpixel(479, 479), 4);

    headless::demarre();
    setcolor(4);
    // The span from INT_MIN to INT_MAX does not fit in an int, so a plain subtraction of the ends
    // would overflow. Only row 5 is visible, hence the ECRAN_L pixels counted below.
    line(INT_MIN, 5, INT_MAX, 5);
    line(-1000, -1000, -10, 2000);  // wholly off screen
    rectangle(-5, -5, 644, 484);    // every side off screen
    EXPECT_EQ(total(4), ECRAN_L);

    setfillstyle(1, 6);
    bar(-32767, -32767, 32767, 32767);
    EXPECT_EQ(total(6), ECRAN_L * ECRAN_H);
    const int enorme[] = {-32767, -32767, 32767, -32767, 32767, 32767, -32767, 32767};
    setfillstyle(1, 1);
    fillpoly(4, enorme);
    EXPECT_EQ(total(1), ECRAN_L * ECRAN_H);

    setcolor(9);
    // Adding the size of a glyph to a position at INT_MAX would overflow, so text is tried at both
    // ends of the range, in two fonts and on both axes.
    for (const auto& [x, y] : {std::pair{INT_MAX, 10}, {INT_MIN, 10}, {10, INT_MAX}, {10, INT_MIN}}) {
        settextstyle(0, 0, 1000);
        outtextxy(x, y, "Wide");
        settextstyle(6, 0, 2);
        outtextxy(x, y, "Wide");
    }
    EXPECT_EQ(total(9), 0);
    settextstyle(0, 0, 0);
    settextjustify(0, 2);
    // The 8 by 8 block starts 4 pixels outside on both axes, leaving 4 * 4 = 16 pixels.
    outtextxy(-4, -4, "\xdb");  // a quarter of the block shows
    EXPECT_EQ(total(9), 16);
    setfillstyle(1, 1);
    // Covers that quarter block, so that the next count of colour 9 starts from 0.
    bar(0, 0, 10, 10);

    putpixel(-1, 0, 9);
    putpixel(ECRAN_L, 0, 9);
    putpixel(0, ECRAN_H, 9);
    EXPECT_EQ(total(9), 0);
    // Outside the screen getpixel gives 0, although the nearest pixel (0, 0) now holds 1.
    EXPECT_EQ(getpixel(-1, -1), 0);
    EXPECT_EQ(getpixel(ECRAN_L, 0), 0);
}

TEST_F(Primitives, ClippedLineKeepsThePixelsOfTheWholeLine) {
    setcolor(2);
    // Step 300 of 600 lies exactly at (0,0), with no rounding. From there the shorter line has the
    // same slope and the same fractions, so a clipped line must not restart its rounding at the
    // edge.
    line(-300, -100, 300, 100);
    const auto coupee = copie();
    // The same line drawn from its visible part only, where both agree on the steps.
    headless::demarre();
    setcolor(2);
    line(0, 0, 300, 100);
    EXPECT_EQ(copie(), coupee);
}

TEST_F(Primitives, CurrentPositionFollowsRelativeLinesAndClearDeviceResetsIt) {
    moveto(10, 20);
    moverel(5, 5);
    EXPECT_EQ(getx(), 15);
    EXPECT_EQ(gety(), 25);
    linerel(10, 0);
    EXPECT_EQ(getx(), 25);
    // Shapes given by absolute coordinates leave the current position at (25, 25); only the move
    // and relative calls above have changed it.
    line(0, 0, 100, 100);
    rectangle(1, 1, 5, 5);
    bar(1, 1, 5, 5);
    outtextxy(50, 50, "x");
    EXPECT_EQ(getx(), 25);
    EXPECT_EQ(gety(), 25);
    cleardevice();
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(total(0), ECRAN_L * ECRAN_H);
}

TEST_F(Primitives, OnlyARealChangeMarksTheScreenForTheNextFrame) {
    setfillstyle(1, 4);
    bar(10, 10, 100, 100);
    setcolor(4);
    // The flag is cleared by hand once the bar is there. All that follows repaints colour 4 over
    // colour 4, or flips with 0, which leaves each pixel as it was.
    device::affichage.sale = false;
    bar(20, 20, 50, 50);  // the same picture again
    putpixel(30, 30, 4);
    line(10, 10, 100, 100);
    outtextxy(40, 40, "\xdb");
    const int facette[] = {30, 30, 36, 31, 35, 37, 29, 36};
    setfillstyle(1, 4);
    fillpoly(4, facette);
    setwritemode(1);
    setcolor(0);
    rectangle(10, 10, 60, 60);
    EXPECT_FALSE(device::affichage.sale);
    setwritemode(0);
    putpixel(30, 30, 5);
    EXPECT_TRUE(device::affichage.sale);
}

TEST_F(Primitives, SavedRectangleRestoresExactly) {
    motif();
    const auto avant = copie();
    const unsigned n = imagesize(340, 260, 100, 120);
    // Four bytes of header, then one byte per pixel: columns 100 to 340 are 241, rows 120 to 260
    // are 141, so 33985 bytes. The corners are given in reverse order on purpose.
    EXPECT_EQ(n, 4u + 241u * 141u);
    std::vector<unsigned char> tampon(n);
    getimage(100, 120, 340, 260, tampon.data());
    setfillstyle(1, 15);
    bar(100, 120, 340, 260);
    putimage(100, 120, tampon.data(), 0);
    EXPECT_EQ(copie(), avant);
}

TEST_F(Primitives, SavedRectangleIsClippedWhenPutBackOverTheEdge) {
    motif();
    std::vector<unsigned char> tampon(imagesize(600, 440, 639, 479));
    getimage(600, 440, 639, 479, tampon.data());
    putimage(620, 460, tampon.data(), 0);
    EXPECT_EQ(getpixel(620, 460), tampon[4]);
    // The saved rows keep their full width of 40 even when clipped. Screen pixel (639, 479) is
    // column 19, row 19 of the image, at byte 4 + 760 + 19 = 783.
    EXPECT_EQ(getpixel(639, 479), tampon[4 + 19 * 40 + 19]);
    putimage(-20, -20, tampon.data(), 0);
    // With 20 rows and 20 columns off the screen, the first visible pixel is byte 4 + 800 + 20 =
    // 824.
    EXPECT_EQ(getpixel(0, 0), tampon[4 + 20 * 40 + 20]);
}

// Each operation notes the one shape it draws, in order, and none of the
// pixels it is made of; what flips pixels in XOR mode is noted not at all.
TEST_F(Primitives, TheShapesDrawnAreNotedInOrderAsShapes) {
    std::vector<forme> formes;
    note_formes(&formes);
    setcolor(14);
    setfillstyle(1, 3);
    line(1, 2, 30, 9);
    putpixel(5, 6, 7);
    bar(20, 10, 10, 15);
    const int carre[] = {40, 40, 50, 40, 50, 50, 40, 50};
    fillpoly(4, carre);
    rectangle(60, 60, 70, 70);
    setwritemode(1);
    line(0, 0, 100, 100);
    setwritemode(0);
    settextstyle(0, 0, 1);
    settextjustify(0, 2);
    outtextxy(100, 100, "|");
    // Passing null stops the noting; it must happen before formes goes out of scope, as the
    // drawing code writes into that vector.
    note_formes(nullptr);
    line(0, 0, 10, 10);  // no longer noted

    using s = forme::sorte;
    // The bar appears with its corners sorted, and a filled polygon is followed by the segments of
    // its outline. The flipped line has no entry between the rectangle and the text.
    const std::vector<std::pair<s, std::vector<int>>> attendues = {
        {s::segment, {1, 2, 30, 9}},    {s::pixel, {5, 6}},
        {s::pave, {10, 10, 20, 15}},    {s::polygone, {40, 40, 50, 40, 50, 50, 40, 50}},
        {s::segment, {40, 40, 50, 40}}, {s::segment, {50, 40, 50, 50}},
        {s::segment, {50, 50, 40, 50}}, {s::segment, {40, 50, 40, 40}},
        {s::segment, {60, 60, 70, 60}}, {s::segment, {70, 60, 70, 70}},
        {s::segment, {70, 70, 60, 70}}, {s::segment, {60, 70, 60, 60}},
    };
    // At least one glyph pixel must follow the listed shapes; this also keeps the indexes of the
    // next loop inside formes.
    ASSERT_GT(formes.size(), attendues.size());
    for (std::size_t k = 0; k < attendues.size(); ++k) {
        EXPECT_EQ(formes[k].quoi, attendues[k].first) << k;
        EXPECT_EQ(formes[k].points, attendues[k].second) << k;
    }
    // Then the glyph, as its pixels in the text's colour.
    for (std::size_t k = attendues.size(); k < formes.size(); ++k) {
        EXPECT_EQ(formes[k].quoi, s::pixel);
        EXPECT_EQ(formes[k].couleur, 14);
    }
}

}  // namespace
