#include "platform/render/gl/camera_view.h"

namespace platform::gl {

// Filled in from the scene's Camera components.
std::vector<CameraView> SceneCameras() { return {}; }

}  // namespace platform::gl
