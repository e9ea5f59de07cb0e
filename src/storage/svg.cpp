// The graph area as an SVG drawing, from the shapes that the screen noted
// while it was drawn: every area, facet, line and glyph in the order drawn,
// so that later shapes cover earlier ones as on the screen, in the colours
// of the export. Rasterised at its own size with crisp edges, it gives the
// export's pixels. Needs the export's rectangle and colours (bmp.cpp) and the
// platform's shapes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "storage/STORAGE.h"

namespace {

// Rule: a shape is written when its pixels may reach the picture; a pixel
// more around it covers a line's width.
bool dans_l_image(const forme& f, const zone_image& z) {
    int x1 = f.points[0], x2 = f.points[0], y1 = f.points[1], y2 = f.points[1];
    for (std::size_t k = 2; k + 1 < f.points.size(); k += 2) {
        x1 = std::min(x1, f.points[k]);
        x2 = std::max(x2, f.points[k]);
        y1 = std::min(y1, f.points[k + 1]);
        y2 = std::max(y2, f.points[k + 1]);
    }
    return x2 + 1 >= z.x && y2 + 1 >= z.y && x1 - 1 < z.x + z.largeur && y1 - 1 < z.y + z.hauteur;
}

// Rule: Bresenham takes, at each step along the major axis, the pixel whose
// centre lies within half a pixel of the line along the minor axis: so does
// a stroke through the centres of the ends as wide as the cosine of the
// line's slope to its major axis, its ends squared off by half that width.
double largeur_de_trait(int dx, int dy) {
    return static_cast<double>(std::max(std::abs(dx), std::abs(dy))) / std::hypot(dx, dy);
}

// The picture's text: the shapes in elements, consecutive shapes that draw
// alike sharing one path.
class ecriture {
public:
    ecriture(const zone_image& z, bool inverse) : z_(z), inverse_(inverse) {}

    // A path in an element with these attributes, after the current one if it has them too.
    void ajoute(const std::string& attributs, const std::string& chemin) {
        if (attributs != attributs_) termine();
        attributs_ = attributs;
        chemin_ += chemin;
    }
    // Ends the element being written: the next path begins one of its own.
    void termine() {
        if (!chemin_.empty()) texte_ += "<path " + attributs_ + " d=\"" + chemin_ + "\"/>\n";
        chemin_.clear();
        attributs_.clear();
    }
    std::string remplissage(int couleur) const { return "fill=\"" + couleur_de(couleur) + "\""; }
    std::string trait(int couleur, double largeur) const {
        char t[96];
        std::snprintf(t, sizeof t, "fill=\"none\" stroke=\"%s\" stroke-width=\"%.4f\" stroke-linecap=\"square\"",
                      couleur_de(couleur).c_str(), largeur);
        return t;
    }
    // A point of the screen in the picture's coordinates, at the pixel's
    // corner or, with centre, at its centre.
    std::string point(char ordre, double x, double y, bool centre) const {
        const double d = centre ? 0.5 : 0.0;
        char t[48];
        std::snprintf(t, sizeof t, "%c%.8g %.8g", ordre, x - z_.x + d, y - z_.y + d);
        return t;
    }
    std::string couleur_de(int index) const {
        const std::array<uint8_t, 3> c = couleur_BMP(index, inverse_);
        char t[8];
        std::snprintf(t, sizeof t, "#%02x%02x%02x", c[0], c[1], c[2]);
        return t;
    }
    std::string& texte() { return texte_; }

private:
    zone_image z_;
    bool inverse_;
    std::string attributs_, chemin_, texte_;
};

// A whole pixel, an area of them, a line, a polygon: each the path it draws.
void ecrit_pixel(ecriture& e, int couleur, int x, int y) {
    e.ajoute(e.remplissage(couleur), e.point('M', x, y, false) + "h1v1h-1z");
}

void ecrit_pave(ecriture& e, int couleur, const std::vector<int>& p) {
    char t[48];
    std::snprintf(t, sizeof t, "h%dv%dh%dz", p[2] - p[0] + 1, p[3] - p[1] + 1, -(p[2] - p[0] + 1));
    e.ajoute(e.remplissage(couleur), e.point('M', p[0], p[1], false) + t);
}

void ecrit_segment(ecriture& e, int couleur, const std::vector<int>& p) {
    const int dx = p[2] - p[0], dy = p[3] - p[1];
    if (dx == 0 && dy == 0) {
        ecrit_pixel(e, couleur, p[0], p[1]);
        return;
    }
    // Where the line passes halfway between two pixels, Bresenham takes the
    // one further along the minor axis: the stroke leans that way by a
    // quarter of the nearest any other step comes to halfway, 1 / 2M for a
    // line M pixels long on its major axis.
    const bool x_majeur = std::abs(dx) >= std::abs(dy);
    const int majeur = std::max(std::abs(dx), std::abs(dy));
    const double cote = (x_majeur ? (dy > 0) - (dy < 0) : (dx > 0) - (dx < 0)) / (4.0 * majeur);
    const double ex = x_majeur ? 0 : cote, ey = x_majeur ? cote : 0;
    e.ajoute(e.trait(couleur, largeur_de_trait(dx, dy)),
             e.point('M', p[0] + ex, p[1] + ey, true) + e.point('L', p[2] + ex, p[3] + ey, true));
}

// Rule: each polygon is an element of its own, filled even-odd as the screen
// fills it, so that overlapping facets never cancel each other out.
void ecrit_polygone(ecriture& e, int couleur, const std::vector<int>& p) {
    std::string chemin;
    for (std::size_t k = 0; k + 1 < p.size(); k += 2) chemin += e.point(k == 0 ? 'M' : 'L', p[k], p[k + 1], true);
    e.termine();
    e.ajoute(e.remplissage(couleur) + " fill-rule=\"evenodd\"", chemin + "z");
    e.termine();
}

}  // namespace

std::vector<uint8_t> svg_du_graphe(const std::vector<forme>& formes, bool inverse, int n) {
    const zone_image z = zone_BMP();
    if (n < 1 || z.largeur <= 0 || z.hauteur <= 0) return {};
    ecriture e(z, inverse);
    char entete[320];
    std::snprintf(entete, sizeof entete,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
                  "height=\"%d\" viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                  z.largeur * n, z.hauteur * n, z.largeur, z.hauteur);
    e.texte() = entete;
    // The screen starts black.
    ecrit_pave(e, 0, {z.x, z.y, z.x + z.largeur - 1, z.y + z.hauteur - 1});
    for (const forme& f : formes) {
        if (f.points.size() < 2 || !dans_l_image(f, z)) continue;
        switch (f.quoi) {
        case forme::sorte::pixel: ecrit_pixel(e, f.couleur, f.points[0], f.points[1]); break;
        case forme::sorte::pave:
            if (f.points.size() == 4) ecrit_pave(e, f.couleur, f.points);
            break;
        case forme::sorte::segment:
            if (f.points.size() == 4) ecrit_segment(e, f.couleur, f.points);
            break;
        case forme::sorte::polygone: ecrit_polygone(e, f.couleur, f.points); break;
        }
    }
    e.termine();
    e.texte() += "</svg>\n";
    return {e.texte().begin(), e.texte().end()};
}
