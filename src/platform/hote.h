// The host window: the one window front end that a program links, an SDL2
// window or, in the browser build, a canvas in the page.
#pragma once

// Makes the linked window the screen that graphique() opens. The program's
// main calls it first; a program that never does (the tests, the benchmarks)
// draws on the headless front end.
void choisit_hote();
