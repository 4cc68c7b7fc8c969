#pragma once
// The game's user interface in tests' small first scenes, as scene-file JSON objects: a canvas
// (id 100) over the whole screen, the input panel (id 120) whose press starts the game, and the
// won and lost panels (ids 130 and 140, hidden) each with a 200 x 100 retry button in its middle.
// The game manager is object 10.
#include <string>

namespace tidyfold_test {

inline std::string CanvasObject() {
    return R"({"id": 100, "name": "Canvas", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Canvas"}]})";
}

// A hidden full-screen panel with a retry button, and that button as object id + 1.
inline std::string RetryPanelObjects(int id, const char* name) {
    const std::string i = std::to_string(id);
    return R"({"id": )" + i + R"(, "name": ")" + name + R"(", "parent": 100, "active": false, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image"}]},
            {"id": )" +
           std::to_string(id + 1) + R"(, "name": "Retry", "parent": )" + i + R"(, "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]},
                {"type": "Image"},
                {"type": "Button", "onClick": [{"target": 10, "method": "RetryLevel"}]}]})";
}

// The input panel, then the won and lost panels.
inline std::string InputAndEndPanelObjects() {
    return R"({"id": 120, "name": "InputPanel", "parent": 100, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [0, 0, 0, 0]},
                {"type": "InputPanel"},
                {"type": "EventTrigger", "triggers": [
                    {"eventID": "PointerDown", "callback": [{"target": 10, "method": "StartGame"}]}]}]},
            )" +
           RetryPanelObjects(130, "WonPanel") + "," + RetryPanelObjects(140, "LostPanel");
}

}  // namespace tidyfold_test
