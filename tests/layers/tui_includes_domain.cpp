// Must not compile: the widgets take what they draw from their callers.
#include "domain/settings.h"
