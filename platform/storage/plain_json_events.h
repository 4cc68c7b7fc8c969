#pragma once
// A quick reader for the JSON that the program writes itself: the same events as ParseJsonEvents
// (json_parse.h), in the same order, for a text of objects, arrays, numbers, the three literals
// and strings of printable ASCII without escapes, and whitespace between them. On anything else
// (an escape, another byte in a string, a number the JSON library reads other than as a plain
// value, a syntax error, text after the value) it stops with NotPlain, having sent the events up
// to there, and the caller starts over with ParseJsonEvents, which reads or refuses the text as
// the JSON library does.
#include <string_view>

#include "platform/storage/json_parse.h"

namespace platform {

enum class PlainJson { Done, Stopped, NotPlain };  // Stopped: a handler returned false

PlainJson SendPlainJsonEvents(std::string_view text, JsonEvents& events);

}  // namespace platform
