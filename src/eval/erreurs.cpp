// The engine's status code, its messages, and the two places that record
// arithmetic faults.
#include "eval/EVAL.h"

etat_moteur moteur;

const char* const erreur_msg[dernier_code + 1] = {
    "Passed !",       "Divide by 0 !",       "Overflow error !",   "')' expected !",     "'(' expected !",
    "Syntax error !", "Unknown Character !", "Unknown Function !", "Wrong expression !",
};

void init_erreur() { moteur.eval_erreur = 0; }

// Written unconditionally, like a trap: it replaces any code set before.
void Catcher() { moteur.eval_erreur = 1; }

// Written unconditionally too. The error counts as handled: the library call
// goes on with the fallback value left in e->retval.
int matherr(exception_math* e) {
    (void)e;
    moteur.eval_erreur = 2;
    return 1;
}
