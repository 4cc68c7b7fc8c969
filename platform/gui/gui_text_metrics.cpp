/*
 * Measures text with the installed function, or with an estimate from line and character counts
 * while none is installed.
 */
#include "platform/gui/gui_text_metrics.h"

#include <algorithm>

namespace platform {
namespace {
GUITextMetrics::Measure& Installed() {
    static GUITextMetrics::Measure& measure = *new GUITextMetrics::Measure;  // lives for the whole process
    return measure;
}
}  // namespace

Vec2 GUITextMetrics::Size(std::string_view text, int fontSize) {
    auto& measure = Installed();
    return measure ? measure(text, fontSize) : Estimate(text, fontSize);
}

void GUITextMetrics::SetMeasure(Measure measure) { Installed() = std::move(measure); }

// At font size 16, "ab\ncde" has 2 lines and a longest line of 3, giving 26.4 by 38.4. Empty text
// still counts as one line, with zero width.
Vec2 GUITextMetrics::Estimate(std::string_view text, int fontSize) {
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not UTF-8 continuation bytes
            ++current;
        }
    }
    // The last line has no newline after it, so it is compared here.
    longest = std::max(longest, current);
    return {0.55f * static_cast<float>(fontSize * longest), 1.2f * static_cast<float>(fontSize * lines)};
}

}  // namespace platform
