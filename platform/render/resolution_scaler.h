#pragma once
// ResolutionScaler: the share of the screen's resolution the 3D scene is drawn at, so that the
// frame rate holds where filling every pixel takes too long (software WebGL, a slow phone). It
// steps down while drawn frames come later than the pacing would place them, and back up while
// they keep pace with work to spare. Plain arithmetic on frame times; the backend measures, the
// renderer scales.
//
// Frames are judged against the pacing, never against an absolute gap: a backend that paces
// frames (the browser's animation frames at 60, 120 or 144 Hz, a game rate of 60 gathered from
// them) never shows a gap shorter than its pace, so a frame "well inside the budget" can only be
// seen in its own work time. A step up that brings the frames late again at once was a step too
// far: the next try at that scale waits longer (up to kLongestUpWaitMs), so a scene that fills
// pixels at the edge of the budget does not sharpen and blur by turns; a step up that holds
// forgets the wait.
namespace platform {

struct FrameTiming {
    double gapMs = 0;   // since the previous drawn frame
    double paceMs = 0;  // the gap the pacing places between frames when none is late
    double workMs = 0;  // the frame's own work: from its start to the end of its drawing
};

class ResolutionScaler {
public:
    explicit ResolutionScaler(float minimum = 0.5f) : minimum_(minimum) {}

    // One drawn frame's timing. Returns the scale for the next frame.
    float Update(const FrameTiming& frame);
    float scale() const { return scale_; }

private:
    void Step(float next);

    float minimum_;
    float scale_ = 1;
    double lateness_ = 0;       // running average of gap / pace; 0 before the first frame
    double load_ = 0;           // running average of work / pace
    double sinceChangeMs_ = 0;  // since the scale last changed
    double goodMs_ = 0;         // since frames began keeping pace with work to spare
    double upWaitMs_ = 300;     // how long a good spell must last before a step up (kFirstUpWaitMs at first)
    bool lastStepUp_ = false;   // the last change raised the scale
};

}  // namespace platform
