#pragma once
// ResolutionScaler: the share of the screen's resolution the 3D scene is drawn at, so that the
// frame rate holds where filling every pixel takes too long (software WebGL, a slow phone). It
// steps down while drawn frames take longer than the budget, and back up, more slowly, while they
// are well inside it. Plain arithmetic on frame times; the backend measures, the renderer scales.
namespace platform {

class ResolutionScaler {
public:
    explicit ResolutionScaler(float minimum = 0.5f) : minimum_(minimum) {}

    // One drawn frame took `frameMs` since the previous drawn one, against a budget of
    // `budgetMs` (1000 / the target frame rate). Returns the scale for the next frame.
    float Update(double frameMs, double budgetMs);
    float scale() const { return scale_; }

private:
    float minimum_;
    float scale_ = 1;
    double average_ = 0;   // of recent frame times, ms; 0 before the first
    int sinceChange_ = 0;  // frames since the scale last changed
};

}  // namespace platform
