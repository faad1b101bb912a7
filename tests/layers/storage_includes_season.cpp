// Must not compile: a fixed-record file knows nothing of the seasons stored in it.
#include "season/season_file.h"
