// Saved rectangles: a 4-byte header (width - 1 and height - 1, 16 bits each,
// little-endian) followed by one colour index per pixel, row by row.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/GRAPH.h"
#include "platform/device.h"

using device::affichage;

namespace {

constexpr long long ENTETE = 4;

struct cadre {
    long long x1, y1, l, h;
};

// Corners may come in any order and both ends count: x of 10 and 3 gives x1 = 3 and l = 8.
// Widening before the subtraction keeps far-apart corners from overflowing an int.
cadre normalise(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::llabs(static_cast<long long>(x2) - x1) + 1,
            std::llabs(static_cast<long long>(y2) - y1) + 1};
}

// 0 when the rectangle is too large for the header or the size type.
unsigned taille_image(const cadre& c) {
    // The header keeps each side less one in 16 bits, so 65536 is the longest side it can hold,
    // stored as 65535.
    if (c.l > 65536 || c.h > 65536) return 0;
    const long long n = ENTETE + c.l * c.h;
    // A full 640 by 480 screen takes 307204 bytes; 65536 by 65536 passes the first test but not
    // this one.
    return n > UINT_MAX ? 0u : static_cast<unsigned>(n);
}

}  // namespace

unsigned imagesize(int x1, int y1, int x2, int y2) { return taille_image(normalise(x1, y1, x2, y2)); }

// The buffer must hold the bytes imagesize gives for the same corners; when that is 0, nothing is
// written.
void getimage(int x1, int y1, int x2, int y2, void* tampon) {
    const cadre c = normalise(x1, y1, x2, y2);
    if (tampon == nullptr || taille_image(c) == 0) return;
    auto* octets = static_cast<uint8_t*>(tampon);
    const unsigned l1 = static_cast<unsigned>(c.l - 1), h1 = static_cast<unsigned>(c.h - 1);
    octets[0] = static_cast<uint8_t>(l1 & 0xFF);
    octets[1] = static_cast<uint8_t>(l1 >> 8);
    octets[2] = static_cast<uint8_t>(h1 & 0xFF);
    octets[3] = static_cast<uint8_t>(h1 >> 8);
    uint8_t* p = octets + ENTETE;
    // The end bounds can pass INT_MAX, so the counters are 64 bits wide.
    for (long long y = c.y1; y < c.y1 + c.h; ++y)
        for (long long x = c.x1; x < c.x1 + c.l; ++x)
            *p++ = static_cast<uint8_t>(getpixel(static_cast<int>(x), static_cast<int>(y)));
}

void putimage(int x, int y, const void* tampon, int op) {
    if (tampon == nullptr) return;
    const auto* octets = static_cast<const uint8_t*>(tampon);
    // The extent comes from the header alone, and four zero bytes mean a single pixel.
    const long long l = (octets[0] | (octets[1] << 8)) + 1LL, h = (octets[2] | (octets[3] << 8)) + 1LL;
    const uint8_t* p = octets + ENTETE;
    for (long long j = 0; j < h; ++j) {
        const long long py = y + j;
        for (long long i = 0; i < l; ++i) {
            const long long px = x + i;
            // Indexing by i and j keeps the rows aligned when pixels off the screen are skipped.
            const uint8_t s = p[j * l + i];
            if (px < 0 || py < 0 || px >= ECRAN_L || py >= ECRAN_H) continue;
            const uint8_t d = static_cast<uint8_t>(getpixel(static_cast<int>(px), static_cast<int>(py)));
            // The modes of the saved-image operation: copy, XOR, OR, AND, NOT.
            const uint8_t v = op == 1 ? d ^ s : op == 2 ? d | s : op == 3 ? d & s : op == 4 ? ~s & 15 : s;
            device::pose_pixel(static_cast<int>(px), static_cast<int>(py), v);
        }
    }
}
