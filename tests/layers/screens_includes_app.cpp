// Must not compile: a screen is handed what it uses; it never reaches up into the program.
#include "app/program.h"
