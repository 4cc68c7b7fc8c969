/*
 * Turns pointer reports, which may come several times between frames, into state that stays
 * constant within a frame. SetPointer only records raw values; BeginFrame derives held, down and
 * up from them. The Raw queries ignore a capture, while the plain ones hide the captured gesture.
 */
#include "platform/input/input.h"

namespace platform {
namespace {
struct PointerState {
    bool rawHeld = false;
    bool rawPressedSinceFrame = false;  // a press and release between two frames still counts
    Vec2 rawPosition;
    bool held = false, down = false, up = false;
    bool captured = false;  // by the UI, from the press to the frame of the release
    Vec2 position;
};
PointerState pointer;
int screenWidth = 540, screenHeight = 1170;
}  // namespace

bool Input::PointerDown() { return pointer.down && !pointer.captured; }
bool Input::PointerHeld() { return pointer.held && !pointer.captured; }
bool Input::PointerUp() { return pointer.up && !pointer.captured; }
bool Input::RawPointerDown() { return pointer.down; }
bool Input::RawPointerHeld() { return pointer.held; }
bool Input::RawPointerUp() { return pointer.up; }
void Input::CaptureGesture() {
    if (pointer.held || pointer.up) pointer.captured = true;
}
Vec3 Input::PointerPosition() { return {pointer.position.x, pointer.position.y, 0}; }

void Input::SetPointer(bool held, Vec2 position) {
    if (held && !pointer.rawHeld) pointer.rawPressedSinceFrame = true;
    pointer.rawHeld = held;
    pointer.rawPosition = position;
}

void Input::BeginFrame() {
    bool wasHeld = pointer.held;
    // A press and release between two frames counts as held for this frame, so down is reported
    // now and up by the next BeginFrame if no new press arrives.
    bool tapped = pointer.rawPressedSinceFrame && !pointer.rawHeld && !wasHeld;
    pointer.held = pointer.rawHeld || tapped;
    // A release and new press between two frames sets down again without an up, because held never
    // became false.
    pointer.down = pointer.held && (!wasHeld || pointer.rawPressedSinceFrame);
    pointer.up = wasHeld && !pointer.held;
    pointer.position = pointer.rawPosition;
    pointer.rawPressedSinceFrame = false;
    if (pointer.down || !(pointer.held || pointer.up)) pointer.captured = false;  // a new gesture, or none
}

void Input::Reset() { pointer = PointerState{}; }

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace platform
