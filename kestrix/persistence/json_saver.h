#pragma once
// Keeps the record in data.json, one compact JSON object written by the engine's JSON record
// serializer (platform/storage/json_record.h), UTF-8 without a byte-order mark. Every save
// replaces the whole file, atomically (a temporary file renamed over it).
#include <string>

#include "kestrix/persistence/i_data.h"
#include "kestrix/persistence/i_saver.h"
#include "kestrix/persistence/null_reference_error.h"
#include "kestrix/persistence/save_file.h"
#include "platform/object/type_info.h"
#include "platform/runtime/application.h"

namespace Kestrix {

namespace detail {
std::string JsonSerialize(const void* record, const platform::TypeInfo& type);
void JsonWriteFile(const std::string& path, const std::string& text);
std::string JsonReadFile(const std::string& path);
void JsonDeserialize(const std::string& text, void* record, const platform::TypeInfo& type);
}  // namespace detail

template <DataRecord T>
class JsonSaver : public ISaver<T> {
public:
    JsonSaver()
        : editorSavePath_("Assets/data.json"),
          buildSavePath_(platform::Application::persistentDataPath() + "/data.json") {}

    const std::string& EditorSavePath() const override { return editorSavePath_; }
    const std::string& BuildSavePath() const override { return buildSavePath_; }
    std::string GetPath() const override { return detail::CurrentSavePath(editorSavePath_, buildSavePath_); }

    using ISaver<T>::Save;
    void Save(const T* data) override {
        if (!data) throw NullReferenceError("Data cannot be null");
        std::string text = detail::JsonSerialize(data, platform::TypeOf<T>());
        detail::JsonWriteFile(GetPath(), text);
    }

    T Load() override {
        std::string path = GetPath();
        T fresh;
        if (!detail::SaveFileExists(path)) {
            fresh.Init();
            Save(&fresh);
            return fresh;
        }
        std::string text = detail::JsonReadFile(path);
        T parsed;
        detail::JsonDeserialize(text, &parsed, platform::TypeOf<T>());
        return parsed;
    }

    void Delete() override { detail::DeleteSaveFile(GetPath()); }

private:
    std::string editorSavePath_;
    std::string buildSavePath_;
};

}  // namespace Kestrix
