#include "kestrix/core/message.h"

#include "platform/runtime/time.h"

// Sends without arguments, reading the clock only when somebody is listening.
void Message<>::Send() {
    if (callbacks.Empty()) return;
    callTime = platform::Time::time();
    callbacks();
}
