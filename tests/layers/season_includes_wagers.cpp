// Must not compile: the season files come before the wagers placed on them.
#include "wagers/wager_files.h"
