// Must not compile: the screen layer never reads a file format.
#include "season/season_file.h"
