// The program: the main loop on the window front end.
#include "shell/SHELL.h"

int main() { return plovix_main(); }
