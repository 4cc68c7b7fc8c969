/*
 * As a member of a full specialisation, this Try is an ordinary function, defined once here.
 */
#include "kestrix/core/attempt.h"

bool Attempt<>::Try() {
    if (tryer.Empty()) return false;
    if (!tryer()) return false;
    if (!listeners.Empty()) {
        listeners();
        lastExecutionTime = platform::Time::time();
    }
    return true;
}
