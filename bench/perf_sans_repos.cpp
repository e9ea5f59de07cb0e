// Linked into a copy of the program whose calls to SDL_Delay are redirected
// here (ld --wrap): its polls never sleep, which is what a busy-polling main
// loop costs while nobody touches it. For the idle comparison only.
#include <cstdint>

extern "C" void __wrap_SDL_Delay(std::uint32_t) {}
