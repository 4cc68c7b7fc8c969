#pragma once
// GUIDebugger: the on-screen watch list. Code registers labelled values with a getter; while the
// overlay is open every registered value is drawn on each GUI pass as a row of two cells (label
// and value text), stacked from the top-left corner. A square button in the top-right corner,
// drawn in every pass, opens and closes the overlay. Reach it through GUIDebugger::Instance().
//
// Keys of added rows count up from 0 and are never reused, not even after Clear(). Getters run
// only while the overlay is open, once per row per GUI pass (several passes per frame). Rows are
// drawn in ascending key order. A getter may add or remove rows: the change shows from the next
// pass on.
//
// The cell sizes and text style come from the settings asset "GUIDebugSettings"; when it is
// missing the defaults stand in (144 x 72 pixel cells, font size 24) and one error line says so.
#include <map>
#include <memory>
#include <string>

#include "kestrix/core/scene_singleton.h"
#include "kestrix/diagnostics/bool_gui.h"
#include "kestrix/diagnostics/float_gui.h"
#include "kestrix/diagnostics/generic_gui.h"
#include "kestrix/diagnostics/gui_debug_settings.h"
#include "kestrix/diagnostics/igui.h"
#include "kestrix/diagnostics/int_gui.h"
#include "kestrix/diagnostics/string_gui.h"
#include "kestrix/diagnostics/vector2_gui.h"
#include "kestrix/diagnostics/vector3_gui.h"

namespace Kestrix {

class GUIDebugger : public SceneSingleton<GUIDebugger> {
public:
    TIDYFOLD_CLASS(GUIDebugger)

    GUIDebugger() = default;
    // A copy starts closed, with no rows and key 0 (the rows belong to the original).
    GUIDebugger(const GUIDebugger& other);

    void Awake() override;
    void OnGUI() override;

    // Each adds a row and sets `index` to its key, which Remove takes.
    void AddString(const std::string& label, GetUpdatedValue<std::string> getValueAction, int& index);
    void AddBool(const std::string& label, GetUpdatedValue<bool> getValueAction, int& index);
    void AddInt(const std::string& label, GetUpdatedValue<int> getValueAction, int& index);
    void AddFloat(const std::string& label, GetUpdatedValue<float> getValueAction, int& index);
    void AddVector2(const std::string& label, GetUpdatedValue<platform::Vec2> getValueAction, int& index);
    void AddVector3(const std::string& label, GetUpdatedValue<platform::Vec3> getValueAction, int& index);
    // Any type with a text form (text_form.h); name it: AddCustom<Cell>(...).
    template <HasTextForm T>
    void AddCustom(const std::string& label, GetUpdatedValue<T> getValueAction, int& index) {
        Insert(std::make_shared<GenericGUI<T>>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
    }

    // Removes the row of that key; an unknown key changes nothing.
    void Remove(int index);
    // Removes every row and closes the overlay; keys go on counting.
    void Clear();

private:
    static constexpr float Size = 63.0f;  // side of the toggle button in screen pixels

    void LoadSettings();
    GUILayoutOptionArray LayoutOptions();
    std::shared_ptr<const GUIStyleSettings> StyleSettings();
    void Insert(std::shared_ptr<IGUI> row, int& index);

    std::shared_ptr<GUIDebugSettings> guiDebugSettings;
    GUILayoutOptionArray guiLayoutOptions;  // fixed height, then fixed width; shared by all rows
    bool isOpened = false;
    int lastIndex = 0;
    std::map<int, std::shared_ptr<IGUI>> debugValues;
};

}  // namespace Kestrix
