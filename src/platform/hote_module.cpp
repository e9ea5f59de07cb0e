// The entry of the window module: the program, which loads the module only
// when it opens a window, finds this one unmangled name in it.
#include "platform/hote.h"

extern "C" void plovix_choisit_hote() { choisit_hote(); }
