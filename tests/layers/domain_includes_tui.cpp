// Must not compile: what the program knows is computed without drawing.
#include "tui/screen.h"
