#include "platform/version.h"

// CORVANA_VERSION is set on this file alone by the build, so a new version recompiles nothing else.
const char* CorvanaVersion() {
    return CORVANA_VERSION;
}
