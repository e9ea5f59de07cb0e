// The command line: the arguments read into a request, and --draw run in
// this process on the headless screen, with its faults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "platform/headless.h"
#include "shell/SHELL.h"
#include "shell/commande.h"

namespace {

using action = options::action;

// Takes the words as typed after the program's name and puts "plovix" in front, since lit_options
// gets them as argc and argv, where the first is the program itself. The list is passed by value,
// so the caller's case is left as it was and can still be printed.
options lit(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "plovix");
    return lit_options(static_cast<int>(arguments.size()), arguments.data());
}

// The request in one line: its action, then each field that differs from a
// fresh request, so that a case of the table says all it expects.
std::string decrit(const options& o) {
    // Indexed by the numeric value of the action, so these words must stand in the order of its
    // enumerators. A new action needs its word at the same place, or the wrong name is shown or
    // the read runs past the array.
    static const char* const actions[] = {"window", "help", "version", "draw", "fault"};
    std::string d = actions[static_cast<int>(o.quoi)];
    // A fault shows its message alone. Whatever was read before it is not compared, so the table
    // says nothing about the other fields of a faulty request.
    if (o.quoi == action::faute) return d + ": " + o.faute;
    if (o.quoi != action::dessin_direct && o.quoi != action::fenetre) return d;
    const auto champ = [&d](const char* nom, const std::string& v) { d += std::string(" ") + nom + "=" + v; };
    // Fields come out in the order of these tests, not in that of the command line: "--z U --y -T"
    // gives "y=-T z=U". For the three strings here an empty one counts as not given.
    if (!o.entree.empty()) champ("entry", o.entree);
    if (!o.bibliotheque.empty()) champ("library", o.bibliotheque);
    if (!o.dossier.empty()) champ("dir", o.dossier);
    if (o.donnees) d += " data-folder";
    // From here to the style, presence is tested and not content, so a formula given as empty text
    // would still show, as "x=".
    if (o.x) champ("x", *o.x);
    if (o.y) champ("y", *o.y);
    if (o.z) champ("z", *o.z);
    // The halves are joined with '|' instead of the ':' that was typed, which shows that the text
    // was really split: "-PI:2*PI" becomes "-PI|2*PI". The bounds are still text at this stage,
    // not numbers.
    if (o.t) champ("t", (*o.t)[0] + "|" + (*o.t)[1]);
    if (o.u) champ("u", (*o.u)[0] + "|" + (*o.u)[1]);
    if (o.fenetre)
        champ("window", (*o.fenetre)[0] + "|" + (*o.fenetre)[1] + "|" + (*o.fenetre)[2] + "|" + (*o.fenetre)[3]);
    if (o.divisions) champ("div", *o.divisions);
    if (o.dessin) champ("style", std::to_string(*o.dessin));
    // Two flags make one word: "--auto=xy" sets both and shows "auto=xy", "--auto y" shows
    // "auto=y".
    if (o.auto_x || o.auto_y) champ("auto", std::string(o.auto_x ? "x" : "") + (o.auto_y ? "y" : ""));
    // The last fields are compared with the values of a fresh request. These defaults are repeated
    // here, so changing one of them in the request would make the field appear in every drawing or
    // window case.
    if (o.sortie != "PLOVIX.BMP") champ("out", o.sortie);
    if (o.format != type_image::bmp) champ("format", o.format == type_image::png ? "png" : "svg");
    if (o.echelle != 1) champ("scale", std::to_string(o.echelle));
    if (o.inverse) d += " inverted";
    return d;
}

// One command line without the program's name, and the whole description expected of it.
struct cas_ligne {
    std::vector<const char*> arguments;
    const char* attendu;  // decrit of the request
};

// The table fixes how words combine as well as what each means. A repeated -C keeps the last
// directory, but a second --draw is a fault. "--x T --draw" is accepted, so the need for --draw
// cannot be judged before the rest of the line is read.
TEST(LitOptions, ReadsEachLineIntoItsRequest) {
    // A value given as a separate word may begin with '-' as long as it is not itself an option:
    // "--y -T" gives y=-T and "-o -" gives out=-, while "--x -h" is refused and must be written
    // "--x=-h". The format follows the ending in either case, so "out.PNG" gives png; "dir.png/x"
    // has no usable ending because only the file name counts.
    const std::vector<cas_ligne> cas = {
        {{}, "window"},
        {{"--help"}, "help"},
        {{"-h"}, "help"},
        {{"--version"}, "version"},
        {{"-V"}, "version"},
        {{"--draw", "3"}, "draw entry=3"},
        {{"--draw=Torus", "--output", "t.png", "--inverted"}, "draw entry=Torus out=t.png format=png inverted"},
        {{"--draw", "--x", "T", "--y=-SIN(T)", "-o", "s.svg"}, "draw x=T y=-SIN(T) out=s.svg format=svg"},
        {{"--draw", "--z", "U", "--y", "-T", "--style", "Facets", "--auto", "y"}, "draw y=-T z=U style=2 auto=y"},
        {{"--draw", "--t=-PI:2*PI", "--u", "0:1", "--window", "-1:1:-2:2", "--divisions", "40"},
         "draw t=-PI|2*PI u=0|1 window=-1|1|-2|2 div=40"},
        {{"--draw", "2", "--library", "ex.dat", "--auto=xy", "-oout.PNG", "--scale", "8"},
         "draw entry=2 library=ex.dat auto=xy out=out.PNG format=png scale=8"},
        {{"--draw", "1", "-o", "-"}, "draw entry=1 out=-"},
        {{"--draw", "1", "-o", "-", "--format", "svg"}, "draw entry=1 out=- format=svg"},
        {{"--draw", "1", "-o", "picture", "--format=PNG"}, "draw entry=1 out=picture format=png"},
        {{
             "--draw",
             "1",
             "--",
         },
         "draw entry=1"},
        {{"--draw=1=2"}, "draw entry=1=2"},
        {{"-C", "~/$HOME"}, "window dir=~/$HOME"},
        {{"--directory=a b", "--draw", "1"}, "draw entry=1 dir=a b"},
        {{"-Cpictures", "-C", "other"}, "window dir=other"},
        {{"--data-folder"}, "window data-folder"},
        {{"--data-folder", "--draw", "Torus"}, "draw entry=Torus data-folder"},
        {{"--data-folder", "-C", "x"}, "fault: option '--directory' cannot go with '--data-folder'"},
        {{"-C", "x", "--data-folder"}, "fault: option '--data-folder' cannot go with '--directory'"},
        {{"-C"}, "fault: option '--directory' needs a directory"},
        {{"--data-folder=x"}, "fault: option '--data-folder' takes no value"},
        // The first of help, version or a fault decides.
        {{"--draw", "1", "--help", "--bogus"}, "help"},
        {{"--bogus", "--help"}, "fault: unknown option '--bogus'"},
        {{"-x"}, "fault: unknown option '-x'"},
        {{"-hV"}, "fault: unknown option '-hV'"},
        {{"--colour=red"}, "fault: unknown option '--colour'"},
        {{"picture"}, "fault: unexpected argument 'picture'"},
        {{"--draw", "1", "--", "-o"}, "fault: unexpected argument '-o'"},
        {{"--draw="}, "fault: option '--draw' needs an entry"},
        {{"--draw", "1", "--draw", "2"}, "fault: option '--draw' is given twice"},
        {{"--draw", "1", "--output"}, "fault: option '--output' needs a file name"},
        {{"--draw", "1", "--output", "--inverted"},
         "fault: option '--output' needs a file name, not the option '--inverted' (write --output=VALUE for a value "
         "that starts with '-')"},
        {{"--draw", "--x", "-h"},
         "fault: option '--x' needs a formula, not the option '-h' (write --x=VALUE for a value that starts with '-')"},
        {{"--version=2"}, "fault: option '--version' takes no value"},
        {{"--output", "a.bmp"}, "fault: option '--output' needs '--draw'"},
        {{"--inverted"}, "fault: option '--inverted' needs '--draw'"},
        {{"--x", "T", "--draw"}, "draw x=T"},
        {{"--scale", "2"}, "fault: option '--scale' needs '--draw'"},
        {{"--draw", "--library", "a.dat"}, "fault: option '--library' needs '--draw ENTRY'"},
        {{"--draw", "1", "-o", "x.jpg"},
         "fault: cannot tell the format of 'x.jpg': give a name ending in .bmp, .png or .svg, or --format"},
        {{"--draw", "1", "-o", "dir.png/x"},
         "fault: cannot tell the format of 'dir.png/x': give a name ending in .bmp, .png or .svg, or --format"},
        {{"--draw", "1", "--format", "jpg"}, "fault: option '--format' takes bmp, png or svg, not 'jpg'"},
        {{"--draw", "1", "--scale", "9"}, "fault: option '--scale' takes 1 to 8, not '9'"},
        {{"--draw", "1", "--scale", "0"}, "fault: option '--scale' takes 1 to 8, not '0'"},
        {{"--draw", "1", "--scale", "2x"}, "fault: option '--scale' takes 1 to 8, not '2x'"},
        {{"--draw", "--style", "dots"}, "fault: option '--style' takes wireframe, hidden or facets, not 'dots'"},
        {{"--draw", "--auto", "z"}, "fault: option '--auto' takes x, y or xy, not 'z'"},
        {{"--draw", "--t", "0"}, "fault: option '--t' needs MIN:MAX, not '0'"},
        {{"--draw", "--u", "0::1"}, "fault: option '--u' needs MIN:MAX, not '0::1'"},
        {{"--draw", "--window", "1:2:3"}, "fault: option '--window' needs XMIN:XMAX:YMIN:YMAX, not '1:2:3'"},
    };
    for (const cas_ligne& c : cas) {
        std::string ligne;
        for (const char* a : c.arguments) ligne += std::string(a) + " ";
        // The line is rebuilt only as the failure message, to tell which row of the table went
        // wrong; the loop then goes on with the next row.
        EXPECT_EQ(decrit(lit(c.arguments)), c.attendu) << ligne;
    }
}

// --draw in a folder of its own, holding the test library unless told otherwise.
class Dessin : public ::testing::Test {
protected:
    // The relative names used by the tests, such as "PLX-15.DAT" and ".", count on this folder
    // being the current directory while it lives. The optional ties its life to SetUp and TearDown
    // instead of to the fixture's constructor.
    void SetUp() override { dossier_.emplace("plovix-draw"); }
    void TearDown() override { dossier_.reset(); }
    static void bibliotheque() {
        // The copy takes the name that --draw looks for when no --library is given. copy_file
        // throws if the target exists, so a test may call this once.
        std::filesystem::copy_file(std::string(PLOVIX_TEST_DATA) + "/bibliotheque.dat", "PLX-15.DAT");
    }
    // Runs a --draw line; its status, with what it printed on stderr.
    static int dessine(std::vector<const char*> arguments, std::string& erreur) {
        // Goes in front so that a leading word becomes the entry: {"1"} is read as "plovix --draw
        // 1", and an empty list as a bare --draw with no entry.
        arguments.insert(arguments.begin(), "--draw");
        const options o = lit(arguments);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a status. After a failure here the drawing is still tried.
        EXPECT_EQ(o.quoi, action::dessin_direct) << o.faute;
        // Capture starts after the line is read and ends when the text is fetched, so it holds
        // what dessine_entree prints. googletest allows one capture of stderr at a time, so the
        // two calls must stay paired.
        testing::internal::CaptureStderr();
        const int status = dessine_entree(o);
        erreur = testing::internal::GetCapturedStderr();
        return status;
    }
    // Names in the current folder, without going into subfolders. Directory order is unspecified,
    // hence the sort; it compares bytes, so capitals come before small letters and "PLX-15.DAT"
    // before "big.bmp".
    static std::vector<std::string> fichiers() {
        std::vector<std::string> noms;
        for (const auto& f : std::filesystem::directory_iterator(".")) noms.push_back(f.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

private:
    std::optional<DossierTemporaire> dossier_;
};

TEST_F(Dessin, WritesTheFormatAndTheSizeAskedFor) {
    bibliotheque();
    std::string erreur;
    ASSERT_EQ(dessine({"1"}, erreur), 0) << erreur;
    ASSERT_EQ(dessine({"Torus", "-o", "torus.PNG"}, erreur), 0) << erreur;
    ASSERT_EQ(dessine({"--x", "T", "--y", "SIN(T)", "--scale", "3", "-o", "big.bmp"}, erreur), 0) << erreur;
    EXPECT_EQ(erreur, "");
    // 1078 bytes of headers and 256-colour palette (14 + 40 + 1024), then 345 rows of 471 pixels
    // at one byte each. BMP rows are padded to a multiple of 4, here 472, and 472 * 345 = 162840.
    EXPECT_EQ(std::filesystem::file_size("PLOVIX.BMP"), 163918u);
    EXPECT_EQ(std::filesystem::file_size("big.bmp"), 1078u + 1416u * 345u * 3u);  // rows of 1413 padded to 1416
    std::ifstream png("torus.PNG", std::ios::binary);
    std::string signature(8, '\0');
    // Eight bytes read in binary mode, so the CR LF within the PNG signature arrives unchanged. A
    // shorter file leaves zeros in the string and the comparison fails.
    png.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(fichiers(), (std::vector<std::string>{"PLOVIX.BMP", "PLX-15.DAT", "big.bmp", "torus.PNG"}));
}

// A formula the engine reports an error for is drawn as far as its tree goes,
// as the window draws it after showing the message.
TEST_F(Dessin, DrawsAPartialFormulaWithTheEnginesMessage) {
    std::string erreur;
    // No library is copied in: formulas given on the line need none. The unfinished sum costs only
    // a warning and the status stays 0, unlike "SIN(T" in the fault table, which leaves nothing to
    // draw.
    ASSERT_EQ(dessine({"--x", "T", "--y", "T/3+"}, erreur), 0);
    EXPECT_EQ(erreur, "plovix: warning: y(t)=T/3+: Syntax error !\n");
    EXPECT_EQ(fichiers(), std::vector<std::string>{"PLOVIX.BMP"});
}

// The message is a std::string because one case builds its text at run time.
struct cas_faute {
    std::vector<const char*> arguments;  // after --draw
    std::string message;
};

TEST_F(Dessin, EachFaultIsOneLineAndWritesNothing) {
    bibliotheque();
    // Must outlive the table, which keeps only the pointer from c_str().
    const std::string longue(80, 'T');  // longer than a field
    // The start of a message tells where the fault lies: "entry 1 of PLX-15.DAT" when a library
    // entry is drawn, even if the bad bound came from --t, and no entry when the formulas came
    // from the line. The case writing to "./PLX-15.DAT" needs --format, since .DAT names no format
    // and the line would be refused on reading; its other spelling checks that the library is
    // recognised as a file and not by comparing names.
    const std::vector<cas_faute> cas = {
        {{"Nope"}, "plovix: no entry 'Nope' in PLX-15.DAT (give 1 to 15 or a name)\n"},
        {{"16"}, "plovix: no entry '16' in PLX-15.DAT (give 1 to 15 or a name)\n"},
        {{"6"}, "plovix: entry 6 of PLX-15.DAT is empty\n"},
        {{"EMPTY"}, "plovix: entry 6 of PLX-15.DAT is empty\n"},
        {{"Broken"}, "plovix: entry 5 of PLX-15.DAT: nothing to draw: y(t)=SIN(T: ')' expected !\n"},
        {{"1", "--library", "none.dat"}, "plovix: cannot read none.dat: No such file or directory\n"},
        {{"1", "-o", "absent/x.bmp"}, "plovix: cannot write absent/x.bmp: No such file or directory\n"},
        {{"1", "-o", "./PLX-15.DAT", "--format", "bmp"},
         "plovix: cannot write ./PLX-15.DAT: it is the function library\n"},
        {{}, "plovix: nothing to draw: the formula x(t)= is empty\n"},
        {{"--x", "T"}, "plovix: nothing to draw: the formula y(t)= is empty\n"},
        {{"--x", "T", "--y", "T", "--z", "1/(T-T)"}, "plovix: nothing to draw: the formulas have no value\n"},
        {{"--x", "T", "--y", "SIN(T"}, "plovix: nothing to draw: y(t)=SIN(T: ')' expected !\n"},
        {{"1", "--t", "0:2*P("}, "plovix: entry 1 of PLX-15.DAT: tmax=2*P(: ')' expected !\n"},
        {{"--x", "T", "--y", "T", "--window", "0:1:(:1"}, "plovix: Ymin=(: ')' expected !\n"},
        {{"--x", "T", "--y", "T", "--divisions", "4$"}, "plovix: Div.=4$: Unknown Character !\n"},
        {{"--x", "T", "--y", "T", "--z", "T", "--auto", "x"},
         "plovix: option '--auto x' fits curves only: a surface takes '--auto y'\n"},
        {{"--x", "T", "--y", longue.c_str()},
         "plovix: the formula y(t)=" + longue + " is longer than the field's 79 characters\n"},
    };
    for (const cas_faute& c : cas) {
        std::string erreur;
        std::string ligne;
        for (const char* a : c.arguments) ligne += std::string(a) + " ";
        EXPECT_EQ(dessine(c.arguments, erreur), SORTIE_FAUTE) << ligne;
        EXPECT_EQ(erreur, c.message) << ligne;
        // Checked after each case, so a picture left by one fault is blamed on the line that
        // caused it and not on a later one.
        EXPECT_EQ(fichiers(), std::vector<std::string>{"PLX-15.DAT"}) << ligne;
    }
    std::ifstream copie("PLX-15.DAT", std::ios::binary), original(std::string(PLOVIX_TEST_DATA) + "/bibliotheque.dat");
    // Byte for byte, after all the cases have run. With both ends given, std::equal also rejects a
    // copy of another length; each {} is the end-of-stream iterator.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(copie), {}, std::istreambuf_iterator<char>(original), {}));
}

TEST_F(Dessin, RefusesAMissingOrSpecialLibraryWithoutCreatingOne) {
    std::string erreur;
    EXPECT_EQ(dessine({"1"}, erreur), SORTIE_FAUTE);
    EXPECT_EQ(erreur, "plovix: cannot read PLX-15.DAT: No such file or directory\n");
    EXPECT_TRUE(fichiers().empty());

    // A pipe with no writer would block a reader for ever.
    ASSERT_EQ(mkfifo("PLX-15.DAT", 0600), 0);
    // The pipe exists and its mode lets the owner open it, so the refusal has to come from the
    // kind of file. A blocking open would hang the test here rather than fail it.
    EXPECT_EQ(dessine({"1"}, erreur), SORTIE_FAUTE);
    EXPECT_EQ(erreur, "plovix: PLX-15.DAT is not a regular file that can be read\n");
    EXPECT_EQ(fichiers(), std::vector<std::string>{"PLX-15.DAT"});
}

}  // namespace
