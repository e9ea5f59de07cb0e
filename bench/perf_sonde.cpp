// Measures the real program from outside, through the X server it draws on:
// start-up to the first frame with the axes, CPU time while idle and while
// the pointer moves over the window, the time from a click or a key to the
// frame that shows its effect (a shaded torus among them), and peak memory
// during a shaded surface. Input is injected with XTest and the window's
// pixels are read back with XGetImage; nothing in the program is changed.
// While a response is timed the window is read only when the X server reports
// that it changed (DAMAGE), and the time is that of the report.
//
// Usage (DISPLAY set, e.g. under Xvfb):
//   perf_sonde demarrage <plovix> [runs]
//   perf_sonde repos     <plovix> [seconds]
//   perf_sonde mouvement <plovix> [seconds]
//   perf_sonde reponse   <plovix> [runs]
//   perf_sonde memoire   <plovix> [runs]
//   perf_sonde tore      <plovix> [runs]
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using horloge = std::chrono::steady_clock;

double ms_depuis(horloge::time_point t0) {
    return std::chrono::duration<double, std::milli>(horloge::now() - t0).count();
}

void dort_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Between two reads of the window: often enough for a resolution of about half
// a millisecond, seldom enough not to keep the X server from serving the program.
void attente_courte() { std::this_thread::sleep_for(std::chrono::microseconds(300)); }

[[noreturn]] void echec(const char* message) {
    std::fprintf(stderr, "perf_sonde: %s\n", message);
    std::exit(1);
}

// Reading a window that is not mapped yet is an error the probe expects.
int ignore_erreur(Display*, XErrorEvent*) { return 0; }

Display* dpy = nullptr;

// ---- The program under test --------------------------------------------------

struct programme {
    pid_t pid = -1;
    Window fenetre = 0;
    int x0 = 0, y0 = 0;  // root position of screen pixel (0, 0)'s block
    int echelle = 1;
    int ox = 0, oy = 0;  // letterbox offsets inside the window
};

pid_t lance(const char* chemin) {
    const pid_t pid = fork();
    if (pid < 0) echec("fork failed");
    if (pid == 0) {
        execl(chemin, chemin, static_cast<char*>(nullptr));
        std::perror("perf_sonde: exec");
        _exit(127);
    }
    return pid;
}

void arrete(programme& p) {
    if (p.pid <= 0) return;
    kill(p.pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(p.pid, nullptr, WNOHANG) == p.pid) {
            p.pid = -1;
            return;
        }
        dort_ms(5);
    }
    kill(p.pid, SIGKILL);
    waitpid(p.pid, nullptr, 0);
    p.pid = -1;
}

Window cherche_fenetre(Window racine) {
    Window r = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, racine, &r, &parent, &enfants, &n)) return 0;
    Window trouvee = 0;
    for (unsigned i = 0; i < n && !trouvee; ++i) {
        char* nom = nullptr;
        if (XFetchName(dpy, enfants[i], &nom) && nom) {
            if (std::strcmp(nom, "PLOVIX 1.5") == 0) trouvee = enfants[i];
            XFree(nom);
        }
        if (!trouvee) trouvee = cherche_fenetre(enfants[i]);
    }
    if (enfants) XFree(enfants);
    return trouvee;
}

// Where the 640 x 480 screen lies in the window: the largest whole scale, centred.
bool lit_geometrie(programme& p) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, p.fenetre, &a) || a.map_state != IsViewable) return false;
    p.echelle = std::max(1, std::min(a.width / 640, a.height / 480));
    p.ox = (a.width - 640 * p.echelle) / 2;
    p.oy = (a.height - 480 * p.echelle) / 2;
    Window enfant = 0;
    XTranslateCoordinates(dpy, p.fenetre, DefaultRootWindow(dpy), p.ox, p.oy, &p.x0, &p.y0, &enfant);
    return true;
}

// The screen pixels of a rectangle (inclusive), one 0xRRGGBB per screen pixel.
struct image {
    int x1, y1, x2, y2;
    std::vector<unsigned long> px;
    bool operator==(const image& autre) const { return px == autre.px; }
};

// Reads go through shared memory (MIT-SHM) when the server offers it: a whole
// graph area then takes well under a millisecond instead of several.
struct lecture_partagee {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    int l = 0, h = 0;
    void libere() {
        if (!image) return;
        XShmDetach(dpy, &segment);
        XDestroyImage(image);
        shmdt(segment.shmaddr);
        image = nullptr;
    }
    XImage* pour(const programme& p, int largeur, int hauteur) {
        if (image && l == largeur && h == hauteur) return image;
        libere();
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, p.fenetre, &a)) return nullptr;
        image = XShmCreateImage(dpy, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &segment,
                                static_cast<unsigned>(largeur), static_cast<unsigned>(hauteur));
        if (!image) return nullptr;
        segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * hauteur, IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        XShmAttach(dpy, &segment);
        XSync(dpy, False);
        shmctl(segment.shmid, IPC_RMID, nullptr);  // freed once both sides let go
        l = largeur;
        h = hauteur;
        return image;
    }
};
lecture_partagee partagee;
bool avec_shm = false;

bool capture(const programme& p, int x1, int y1, int x2, int y2, image& sortie) {
    const int l = x2 - x1 + 1, h = y2 - y1 + 1;
    const int px = p.ox + x1 * p.echelle, py = p.oy + y1 * p.echelle;
    const int pl = l * p.echelle, ph = h * p.echelle;
    XImage* im = nullptr;
    if (avec_shm) {
        im = partagee.pour(p, pl, ph);
        if (im && !XShmGetImage(dpy, p.fenetre, im, px, py, AllPlanes)) im = nullptr;
        if (!im) return false;
    } else {
        im =
            XGetImage(dpy, p.fenetre, px, py, static_cast<unsigned>(pl), static_cast<unsigned>(ph), AllPlanes, ZPixmap);
        if (!im) return false;
    }
    sortie = {x1, y1, x2, y2, std::vector<unsigned long>(static_cast<size_t>(l) * h)};
    const int milieu = p.echelle / 2;
    for (int j = 0; j < h; ++j) {
        const int ligne = j * p.echelle + milieu;
        for (int i = 0; i < l; ++i) {
            const int colonne = i * p.echelle + milieu;
            unsigned long c;
            if (im->bits_per_pixel == 32)
                c = reinterpret_cast<const uint32_t*>(im->data +
                                                      static_cast<size_t>(ligne) * im->bytes_per_line)[colonne];
            else c = XGetPixel(im, colonne, ligne);
            sortie.px[static_cast<size_t>(j) * l + i] = c & 0xFFFFFF;
        }
    }
    if (!avec_shm) XDestroyImage(im);
    return true;
}

unsigned long pixel(const programme& p, int x, int y) {
    image im;
    return capture(p, x, y, x, y, im) ? im.px[0] : 0x123456;
}

// The start screen with its axes: the horizontal axis on row 210, the
// vertical one on column 255, white on the cleared black graph area.
bool axes_visibles(const programme& p) {
    return pixel(p, 100, 210) == 0xFFFFFF && pixel(p, 255, 300) == 0xFFFFFF && pixel(p, 100, 100) == 0;
}

// Starts the program and waits for the axes; returns the milliseconds from
// just before fork/exec to the first frame read back with them.
double demarre(programme& p, const char* chemin) {
    const auto t0 = horloge::now();
    p.pid = lance(chemin);
    while (ms_depuis(t0) < 10000) {
        if (!p.fenetre) p.fenetre = cherche_fenetre(DefaultRootWindow(dpy));
        // A window may be replaced by another of the same name before it is shown.
        if (p.fenetre && !lit_geometrie(p)) p.fenetre = 0;
        if (p.fenetre && axes_visibles(p)) return ms_depuis(t0);
        if (waitpid(p.pid, nullptr, WNOHANG) == p.pid) echec("the program ended during start-up");
        attente_courte();
    }
    arrete(p);
    echec("no frame with the axes within 10 s");
}

// ---- Input through XTest -----------------------------------------------------

void va(const programme& p, int x, int y) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), p.x0 + x * p.echelle + p.echelle / 2,
                         p.y0 + y * p.echelle + p.echelle / 2, CurrentTime);
    XFlush(dpy);
}

void bouton(bool enfonce) {
    XTestFakeButtonEvent(dpy, 1, enfonce, CurrentTime);
    XFlush(dpy);
}

void clique(const programme& p, int x, int y, int pause_ms = 200) {
    va(p, x, y);
    dort_ms(30);
    bouton(true);
    dort_ms(60);
    bouton(false);
    dort_ms(pause_ms);
}

void touche_x(KeySym ks, bool enfonce) {
    const KeyCode kc = XKeysymToKeycode(dpy, ks);
    XTestFakeKeyEvent(dpy, kc, enfonce, CurrentTime);
    XFlush(dpy);
}

void tape(const char* texte) {
    for (const char* c = texte; *c; ++c) {
        const KeySym ks = static_cast<unsigned char>(*c);
        const KeyCode kc = XKeysymToKeycode(dpy, ks);
        const bool maj = XkbKeycodeToKeysym(dpy, kc, 0, 0) != ks;
        if (maj) touche_x(XK_Shift_L, true);
        touche_x(ks, true);
        touche_x(ks, false);
        if (maj) touche_x(XK_Shift_L, false);
        dort_ms(30);
    }
}

void entre(KeySym ks) {
    touche_x(ks, true);
    touche_x(ks, false);
    dort_ms(150);
}

// Waits until the rectangle has not changed for `calme_ms`.
image attend_stable(const programme& p, int x1, int y1, int x2, int y2, int calme_ms) {
    image avant, maintenant;
    capture(p, x1, y1, x2, y2, avant);
    auto depuis = horloge::now();
    while (ms_depuis(depuis) < calme_ms) {
        dort_ms(10);
        capture(p, x1, y1, x2, y2, maintenant);
        if (!(maintenant == avant)) {
            avant = maintenant;
            depuis = horloge::now();
        }
    }
    return avant;
}

// ---- Changes of the window, as the X server reports them ------------------------
// A read of the graph area copies it out of the X server: over 2 ms and 10 MB
// at four times the size. Reads back to back, every 0.3 ms, kept the server
// busy most of the time, so that the release of DRAW and the program's frames
// waited behind them and the program's data were pushed out of the caches. A
// timed wait reads the window only once the server says that it changed:
// every frame is one request of the program, so a read made after the report
// of a frame holds all of that frame.

struct rapports {
    int premier_evenement = 0;  // the DAMAGE extension's first event number
    Window fenetre = 0;         // the window watched,
    Damage suivi = 0;           // and its damage object
};
rapports changements;

// Watches the program's window; true when it was not watched yet, and so
// may have changed unreported.
bool suit(const programme& p) {
    if (changements.fenetre == p.fenetre) return false;
    changements.fenetre = p.fenetre;
    changements.suivi = XDamageCreate(dpy, p.fenetre, XDamageReportNonEmpty);
    return true;
}

// Drops the reports received so far; true when one of them is of the window.
bool prend_rapports() {
    bool vu = false;
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        vu |= ev.type == changements.premier_evenement + XDamageNotify &&
              reinterpret_cast<const XDamageNotifyEvent&>(ev).damage == changements.suivi;
    }
    return vu;
}

// Waits until the window has changed since the last call or until `limite`;
// true on a change. The changed area is emptied before the caller reads, so
// that a change after that read is reported again.
bool attend_changement(horloge::time_point limite) {
    while (!prend_rapports()) {
        const double reste = std::chrono::duration<double, std::milli>(limite - horloge::now()).count();
        if (reste <= 0) return false;
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(reste) + 1);
    }
    XDamageSubtract(dpy, changements.suivi, None, None);
    return true;
}

// Drops the changes reported so far, right before the input that is timed:
// the window as it is now is what the timed wait starts from.
void ecarte_changements(const programme& p) {
    suit(p);
    XDamageSubtract(dpy, changements.suivi, None, None);
    XSync(dpy, False);  // the reports sent before the area was emptied are all in
    prend_rapports();
}

// Reads the rectangle at each reported change of the window until `fini(image,
// ms)` holds, ms being the time since t0 of that change; that time, or -1
// after 2 s. A window watched for the first time is read at once.
template <class Condition>
double attend(const programme& p, const image& forme, horloge::time_point t0, Condition fini) {
    const auto limite = t0 + std::chrono::seconds(2);
    image im;
    for (bool lire = suit(p); lire || attend_changement(limite); lire = false) {
        const double quand = ms_depuis(t0);
        if (capture(p, forme.x1, forme.y1, forme.x2, forme.y2, im) && fini(im, quand)) return quand;
    }
    return -1;
}

// ---- Figures -------------------------------------------------------------------

struct serie {
    std::vector<double> v;
    void ajoute(double x) { v.push_back(x); }
    void affiche(const char* nom) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        double somme = 0;
        for (double x : v) somme += x;
        std::printf("%-34s runs %3zu  min %7.2f  median %7.2f  mean %7.2f  max %7.2f ms\n", nom, v.size(), v.front(),
                    v[v.size() / 2], somme / static_cast<double>(v.size()), v.back());
    }
};

double temps_cpu_s(pid_t pid) {
    char chemin[64];
    std::snprintf(chemin, sizeof chemin, "/proc/%d/stat", static_cast<int>(pid));
    FILE* f = std::fopen(chemin, "r");
    if (!f) echec("cannot read /proc/<pid>/stat");
    char ligne[1024] = {};
    const bool lu = std::fgets(ligne, sizeof ligne, f) != nullptr;
    std::fclose(f);
    if (!lu) echec("cannot read /proc/<pid>/stat");
    // Fields after the command name, which is in parentheses and may hold spaces.
    const char* p = std::strrchr(ligne, ')');
    unsigned long utime = 0, stime = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        echec("unexpected /proc/<pid>/stat");
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Time on a CPU in nanoseconds, summed over the threads (schedstat's first
// field): finer than the clock ticks of /proc/<pid>/stat.
double temps_cpu_fin_s(pid_t pid) {
    char chemin[64];
    std::snprintf(chemin, sizeof chemin, "/proc/%d/task", static_cast<int>(pid));
    DIR* taches = opendir(chemin);
    if (!taches) return -1;
    double total = 0;
    while (const dirent* t = readdir(taches)) {
        if (t->d_name[0] == '.') continue;
        char fichier[sizeof chemin + sizeof t->d_name + 16];
        std::snprintf(fichier, sizeof fichier, "%s/%s/schedstat", chemin, t->d_name);
        if (FILE* f = std::fopen(fichier, "r")) {
            unsigned long long ns = 0;
            if (std::fscanf(f, "%llu", &ns) == 1) total += static_cast<double>(ns) / 1e9;
            std::fclose(f);
        }
    }
    closedir(taches);
    return total;
}

long kio_status(pid_t pid, const char* champ) {
    char chemin[64];
    std::snprintf(chemin, sizeof chemin, "/proc/%d/status", static_cast<int>(pid));
    FILE* f = std::fopen(chemin, "r");
    if (!f) echec("cannot read /proc/<pid>/status");
    char ligne[256];
    long valeur = -1;
    const size_t n = std::strlen(champ);
    while (std::fgets(ligne, sizeof ligne, f))
        if (std::strncmp(ligne, champ, n) == 0 && ligne[n] == ':') valeur = std::atol(ligne + n + 1);
    std::fclose(f);
    return valeur;
}

void mesure_demarrage(const char* chemin, int essais) {
    serie s;
    for (int i = 0; i < essais; ++i) {
        programme p;
        s.ajoute(demarre(p, chemin));
        arrete(p);
        dort_ms(100);
    }
    s.affiche("start-up to the axes on screen");
}

void mesure_repos(const char* chemin, int secondes) {
    programme p;
    demarre(p, chemin);
    dort_ms(1000);  // past the start-up and the short spell of polling that follows input
    const double cpu0 = temps_cpu_s(p.pid);
    const double fin0 = temps_cpu_fin_s(p.pid);
    const auto t0 = horloge::now();
    dort_ms(secondes * 1000);
    const double cpu = temps_cpu_s(p.pid) - cpu0;
    const double fin = temps_cpu_fin_s(p.pid) - fin0;
    const double duree = ms_depuis(t0) / 1000;
    arrete(p);
    std::printf("idle %.1f s: CPU %.3f s = %.2f %% of one core (utime+stime); %.4f s = %.3f %% (schedstat)\n", duree,
                cpu, 100 * cpu / duree, fin, 100 * fin / duree);
}

// The program's CPU while the pointer moves over the window and nothing else
// happens: 100 moves a second for `secondes`, round a circle over the graph
// area, from one second after start-up on.
void mesure_mouvement(const char* chemin, int secondes) {
    constexpr int par_seconde = 100;
    programme p;
    demarre(p, chemin);
    dort_ms(1000);
    const double cpu0 = temps_cpu_s(p.pid);
    const double fin0 = temps_cpu_fin_s(p.pid);
    const auto t0 = horloge::now();
    for (int n = 0; n < secondes * par_seconde; ++n) {
        const double angle = 2 * 3.141592653589793 * n / par_seconde;
        va(p, 255 + static_cast<int>(150 * std::cos(angle)), 210 + static_cast<int>(120 * std::sin(angle)));
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(1000000 / par_seconde * (n + 1)));
    }
    const double cpu = temps_cpu_s(p.pid) - cpu0;
    const double fin = temps_cpu_fin_s(p.pid) - fin0;
    const double duree = ms_depuis(t0) / 1000;
    arrete(p);
    std::printf(
        "pointer moving, %d moves a second, %.1f s: CPU %.3f s = %.2f %% of one core (utime+stime); "
        "%.4f s = %.3f %% (schedstat)\n",
        par_seconde, duree, cpu, 100 * cpu / duree, fin, 100 * fin / duree);
}

// The graph area once DRAW has drawn and the screen has settled: what every
// timed DRAW must give.
image dessin_de_reference(const programme& p) {
    clique(p, 600, 415);
    return attend_stable(p, 17, 37, 493, 383, 500);
}

// Times DRAW after Erase: from pressing the button to the frame that shows
// it pressed, and from letting it go (DRAW acts then) to the first change of
// the graph area and to the whole drawing on screen; also the program's own
// CPU time over the latter span, which other work on the machine barely
// changes (it includes the program's polls while the probe reads).
void chronometre_draw(const programme& p, const image& dessin, int essais, const char* nom_premier,
                      const char* nom_entier) {
    serie appui, premier, entier, cpu;
    for (int i = 0; i < essais; ++i) {
        clique(p, 570, 455, 0);  // Erase
        const image vide = attend_stable(p, 17, 37, 493, 383, 150);
        va(p, 600, 415);
        dort_ms(30);
        const image leve = attend_stable(p, 570, 400, 630, 430, 30);  // DRAW, up
        ecarte_changements(p);
        const auto t_appui = horloge::now();
        bouton(true);
        appui.ajoute(attend(p, leve, t_appui, [&](const image& im, double) { return !(im == leve); }));
        dort_ms(60);
        const double cpu0 = temps_cpu_fin_s(p.pid);
        ecarte_changements(p);
        const auto t0 = horloge::now();
        bouton(false);
        // One series of reads for both, so that a frame that is both counts once.
        double t_premier = -1;
        entier.ajoute(attend(p, vide, t0, [&](const image& im, double quand) {
            if (t_premier < 0 && !(im == vide)) t_premier = quand;
            return im == dessin;
        }));
        cpu.ajoute(1000 * (temps_cpu_fin_s(p.pid) - cpu0));
        premier.ajoute(t_premier);
        dort_ms(50);
    }
    appui.affiche("DRAW press to its pressed look");
    premier.affiche(nom_premier);
    entier.affiche(nom_entier);
    cpu.affiche("  the program's CPU time over it");
}

// Types the sine curve, switches both auto-scalings on, then times DRAW after
// Erase, and a key typed into the y(t) field, and its Backspace.
void mesure_reponse(const char* chemin, int essais) {
    programme p;
    demarre(p, chemin);
    clique(p, 315, 410);
    tape("t");
    entre(XK_Return);
    clique(p, 315, 435);
    tape("sin(t)");
    entre(XK_Return);
    clique(p, 532, 25);  // AutoX
    clique(p, 582, 25);  // AutoY
    const image courbe = dessin_de_reference(p);
    long jaunes = 0;
    for (unsigned long c : courbe.px) jaunes += c != 0 && c != 0xFFFFFF;
    if (jaunes < 300) echec("DRAW did not show the sine curve");
    chronometre_draw(p, courbe, essais, "DRAW release to first change", "DRAW release to whole curve");

    serie lettre, retour;
    clique(p, 315, 435);  // into the y(t) field again
    for (int i = 0; i < essais; ++i) {
        const image avant = attend_stable(p, 131, 426, 499, 444, 100);
        ecarte_changements(p);
        auto t0 = horloge::now();
        touche_x(XK_a, true);
        lettre.ajoute(attend(p, avant, t0, [&](const image& im, double) { return !(im == avant); }));
        touche_x(XK_a, false);
        dort_ms(50);
        ecarte_changements(p);
        t0 = horloge::now();
        touche_x(XK_BackSpace, true);
        retour.ajoute(attend(p, avant, t0, [&](const image& im, double) { return im == avant; }));
        touche_x(XK_BackSpace, false);
        dort_ms(50);
    }
    entre(XK_Return);
    lettre.affiche("key 'a' to the field showing it");
    retour.affiche("Backspace to the field without it");
    arrete(p);
}

// Switches to 3-D, types the three formulas and chooses the Facets style; the
// Div. setting stays at its start value (80 divisions) and so do the ranges.
void prepare_surface(const programme& p, const char* x, const char* y, const char* z) {
    clique(p, 535, 415);  // 2-D becomes 3-D
    clique(p, 315, 410);
    tape(x);
    entre(XK_Return);
    clique(p, 315, 435);
    tape(y);
    entre(XK_Return);
    clique(p, 315, 460);
    tape(z);
    entre(XK_Return);
    clique(p, 570, 375);  // Wireframe -> Hidden facets
    clique(p, 570, 375);  // -> Facets
}

// A saddle at the default 80 divisions in the Facets style: peak resident memory
// before and after the drawing, and the time DRAW takes to show it.
void mesure_memoire(const char* chemin, int essais) {
    programme p;
    demarre(p, chemin);
    dort_ms(300);
    const long depart = kio_status(p.pid, "VmHWM");
    prepare_surface(p, "t", "u", "t*u/10");
    const image avant = attend_stable(p, 17, 37, 493, 383, 200);
    const image surface = dessin_de_reference(p);
    if (surface == avant) echec("DRAW drew no surface");
    std::printf("VmHWM after start-up %ld kB, after the 80 x 80 Facets surface %ld kB (VmRSS %ld kB)\n", depart,
                kio_status(p.pid, "VmHWM"), kio_status(p.pid, "VmRSS"));
    chronometre_draw(p, surface, essais, "surface: DRAW release to first change",
                     "surface: DRAW release to whole surface");
    std::printf("VmHWM after the timed drawings %ld kB\n", kio_status(p.pid, "VmHWM"));
    arrete(p);
}

// Replaces the number after a field's label (the cursor starts at its end).
void remplace_champ(const programme& p, int x, int y, const char* texte) {
    clique(p, x, y);
    for (int i = 0; i < 8; ++i) entre(XK_BackSpace);
    tape(texte);
    entre(XK_Return);
}

// A torus that hides part of itself, 80 x 80 in the Facets style with AutoY
// on (so every DRAW fits the window to it first), t and u over 0..2 pi: the
// time from the release of DRAW to the whole surface on screen.
void mesure_tore(const char* chemin, int essais) {
    programme p;
    demarre(p, chemin);
    prepare_surface(p, "(3+cos(u))*cos(t)", "(3+cos(u))*sin(t)", "sin(u)");
    clique(p, 570, 328);  // Parameters
    remplace_champ(p, 570, 215, "0");
    remplace_champ(p, 570, 240, "6.2831855");
    remplace_champ(p, 570, 270, "0");
    remplace_champ(p, 570, 295, "6.2831855");
    clique(p, 570, 328);  // Back
    clique(p, 582, 25);   // AutoY
    const image avant = attend_stable(p, 17, 37, 493, 383, 200);
    const image surface = dessin_de_reference(p);
    if (surface == avant) echec("DRAW drew no torus");
    chronometre_draw(p, surface, essais, "torus: DRAW release to first change", "torus: DRAW release to whole torus");
    arrete(p);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: perf_sonde demarrage|repos|mouvement|reponse|memoire|tore <plovix> [count]\n");
        return 2;
    }
    dpy = XOpenDisplay(nullptr);
    if (!dpy) echec("cannot open the display (is DISPLAY set?)");
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    if (!XTestQueryExtension(dpy, &evenement, &erreur, &majeur, &mineur)) echec("the X server has no XTest");
    XSetErrorHandler(ignore_erreur);
    avec_shm = XShmQueryExtension(dpy);
    int erreur_damage = 0;
    if (!XDamageQueryExtension(dpy, &changements.premier_evenement, &erreur_damage))
        echec("the X server has no DAMAGE");
    const std::string mode = argv[1];
    const int n = argc > 3 ? std::atoi(argv[3]) : 0;
    if (mode == "demarrage") mesure_demarrage(argv[2], n > 0 ? n : 20);
    else if (mode == "repos") mesure_repos(argv[2], n > 0 ? n : 10);
    else if (mode == "mouvement") mesure_mouvement(argv[2], n > 0 ? n : 5);
    else if (mode == "reponse") mesure_reponse(argv[2], n > 0 ? n : 20);
    else if (mode == "memoire") mesure_memoire(argv[2], n > 0 ? n : 10);
    else if (mode == "tore") mesure_tore(argv[2], n > 0 ? n : 20);
    else echec("unknown mode");
    partagee.libere();
    XCloseDisplay(dpy);
    return 0;
}
