/*
 * Keeps the watch list's rows in a map ordered by key and draws them in OnGUI while the overlay is
 * open. Each typed Add method builds a row around its getter and hands it to Insert, which assigns
 * the key. The rows share one layout option array and one settings object, both created by
 * LoadSettings at Awake or at the first added row, whichever comes first.
 */
#include "kestrix/diagnostics/gui_debugger.h"

#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/storage/file_io.h"
#include "platform/storage/resources.h"

namespace Kestrix {

// Hands only the base part over; the settings are not taken along either, so the copy loads its
// own when first needed.
GUIDebugger::GUIDebugger(const GUIDebugger& other) : SceneSingleton<GUIDebugger>(other) {}

void GUIDebugger::Awake() { LoadSettings(); }

void GUIDebugger::LoadSettings() {
    // Testing this one pointer is enough, because the layout options are set in the same call.
    if (guiDebugSettings) return;  // rows were added before creation ran
    auto settings = std::make_shared<GUIDebugSettings>();
    const std::string name = GUIDebugSettings::kResourceName;
    // The file is looked for only after loading has failed, which tells a missing asset from one
    // that does not fit. In both cases the settings object is still put to use.
    if (!platform::Resources::LoadSettings(name, *settings) &&
        !platform::FileIO::Exists(platform::Resources::Folder() + name + ".json")) {
        // A settings asset that exists but does not fit has been reported by Resources already.
        platform::Log::Error("GUIDebugSettings not found in Resources, using the default settings!!");
    }
    guiDebugSettings = std::move(settings);
    guiLayoutOptions = std::make_shared<const platform::GUILayoutOptions>(platform::GUILayoutOptions{
        platform::GUILayout::Height(guiDebugSettings->guiItemHeight),
        platform::GUILayout::Width(guiDebugSettings->guiItemWidth),
    });
}

GUILayoutOptionArray GUIDebugger::LayoutOptions() {
    LoadSettings();
    return guiLayoutOptions;
}

std::shared_ptr<const GUIStyleSettings> GUIDebugger::StyleSettings() {
    // The returned pointer addresses the guiStyle member but shares ownership of the whole
    // settings object, so a row that outlives the debugger keeps its style alive.
    LoadSettings();
    // Shares the settings object: the rows see the asset's style, not a copy of it.
    return {guiDebugSettings, &guiDebugSettings->guiStyle};
}

void GUIDebugger::Insert(std::shared_ptr<IGUI> row, int& index) {
    // After keys 0, 1 and 2, removing 1 leaves lastIndex at 3, so the next row gets 3 and is drawn
    // last.
    index = lastIndex;
    ++lastIndex;
    debugValues.emplace(index, std::move(row));
}

// LayoutOptions and StyleSettings each load the settings on demand, so the order in which these
// arguments are evaluated does not matter.
void GUIDebugger::AddString(const std::string& label, GetUpdatedValue<std::string> getValueAction, int& index) {
    Insert(std::make_shared<StringGUI>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
}
void GUIDebugger::AddBool(const std::string& label, GetUpdatedValue<bool> getValueAction, int& index) {
    Insert(std::make_shared<BoolGUI>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
}
void GUIDebugger::AddInt(const std::string& label, GetUpdatedValue<int> getValueAction, int& index) {
    Insert(std::make_shared<IntGUI>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
}
void GUIDebugger::AddFloat(const std::string& label, GetUpdatedValue<float> getValueAction, int& index) {
    Insert(std::make_shared<FloatGUI>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
}
void GUIDebugger::AddVector2(const std::string& label, GetUpdatedValue<platform::Vec2> getValueAction, int& index) {
    Insert(std::make_shared<Vector2GUI>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
}
void GUIDebugger::AddVector3(const std::string& label, GetUpdatedValue<platform::Vec3> getValueAction, int& index) {
    Insert(std::make_shared<Vector3GUI>(label, std::move(getValueAction), LayoutOptions(), StyleSettings()), index);
}

void GUIDebugger::Remove(int index) { debugValues.erase(index); }

void GUIDebugger::Clear() {
    // lastIndex stays as it is, so a key kept from before the clearing cannot remove a row added
    // later.
    debugValues.clear();
    isOpened = false;
}

void GUIDebugger::OnGUI() {
    // On a screen 1920 pixels wide the button starts at x = 1857.
    const platform::Rect button{static_cast<float>(platform::Screen::width()) - Size, 0, Size, Size};
    // The button comes before the isOpened test so that it can open a closed overlay; a click that
    // closes it skips the rows in this same pass.
    if (platform::GUI::Button(button, platform::GUITexture::Black(), platform::GUI::skin().button)) isOpened = !isOpened;
    if (!isOpened) return;

    // Walk a snapshot of the keys and keep each row alive while it draws, so that a getter that
    // adds or removes rows cannot pull the map or its own row from under the walk.
    std::vector<int> keys;
    keys.reserve(debugValues.size());
    for (const auto& entry : debugValues) keys.push_back(entry.first);
    for (int key : keys) {
        auto it = debugValues.find(key);
        // A row that an earlier getter removed is skipped in this pass already; an added one is
        // not among the keys and waits for the next.
        if (it == debugValues.end()) continue;
        std::shared_ptr<IGUI> row = it->second;
        row->Draw();
    }
}

BOOST_DESCRIBE_STRUCT(GUIDebugger, (platform::Behaviour), ())

}  // namespace Kestrix

TIDYFOLD_REFLECT_CLASS(Kestrix::GUIDebugger)
