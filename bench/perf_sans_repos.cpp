// Linked into a copy of the program whose calls to SDL_WaitEventTimeout are
// redirected here (ld --wrap): its polls never wait, which is what a
// busy-polling main loop costs while nobody touches it. For the idle
// comparison only.
#include <SDL.h>

extern "C" int __wrap_SDL_WaitEventTimeout(SDL_Event* evenement, int) { return SDL_PollEvent(evenement); }
