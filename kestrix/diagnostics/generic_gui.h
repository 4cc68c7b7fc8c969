#pragma once
// GenericGUI<T>: a GUI debugger row for a value of type T: two cells side by side, the label and
// the value's text, each laid out with the debugger's shared options and drawn in a label style
// built from the debugger's style settings.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kestrix/diagnostics/gui_style_settings.h"
#include "kestrix/diagnostics/igui.h"
#include "kestrix/diagnostics/text_form.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_layout.h"

namespace Kestrix {

using GUILayoutOptionArray = std::shared_ptr<const platform::GUILayoutOptions>;

// A copy of the current skin's label style with the settings' font size and offsets.
platform::GUIStyle MakeRowLabelStyle(const GUIStyleSettings& settings);

template <typename T>
class GenericGUI : public IGUI {
public:
    // Returns the value to show; called once per row on every pass while the overlay is open.
    using GetUpdatedValue = std::function<T()>;

    GenericGUI(std::string label, GetUpdatedValue getValueEvent, GUILayoutOptionArray guiLayoutOptions,
               std::shared_ptr<const GUIStyleSettings> skinSettings)
        : label(std::move(label)),
          guiLayoutOptions(std::move(guiLayoutOptions)),
          skinSettings(std::move(skinSettings)),
          GETValueEvent(std::move(getValueEvent)) {}

    void Draw() override {
        platform::GUILayout::BeginHorizontal();
        // Built anew on every call: the skin or the settings may have changed.
        const platform::GUIStyle style = MakeRowLabelStyle(*skinSettings);
        platform::GUILayout::Label(label, style, *guiLayoutOptions);
        platform::GUILayout::Label(GetValue(), style, *guiLayoutOptions);
        platform::GUILayout::EndHorizontal();
    }

protected:
    // The value's text; calls the getter once. A type without a text form of its own is shown
    // by a derived row that overrides this.
    virtual std::string GetValue() {
        if constexpr (HasTextForm<T>) return TextForm(GETValueEvent());
        else return {};
    }

    const std::string label;
    const GUILayoutOptionArray guiLayoutOptions;
    const std::shared_ptr<const GUIStyleSettings> skinSettings;  // shared with the settings asset
    const GetUpdatedValue GETValueEvent;
};

template <typename T>
using GetUpdatedValue = typename GenericGUI<T>::GetUpdatedValue;

}  // namespace Kestrix
