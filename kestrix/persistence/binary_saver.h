#pragma once
// Keeps the record in data.bin as an MS-NRBF stream (platform/storage/nrbf_writer.h): the
// record's class (named by its registered reflection name) with its fields as members.
//
// Save writes the new stream over the start of the file and keeps whatever lay beyond it, as a
// file opened without truncation does: a shorter save leaves the earlier tail behind the
// MessageEnd record, where reading stops. The file is replaced atomically (a temporary file
// renamed over it), so a crash or kill during a save leaves the previous save whole.
// Load refuses a stream whose root is another class than T (the file name is shared by every
// record type): "Deserialization failed due to: MS-NRBF: the stream holds class ...".
#include <string>

#include "kestrix/persistence/i_data.h"
#include "kestrix/persistence/i_saver.h"
#include "kestrix/persistence/null_reference_error.h"
#include "kestrix/persistence/save_file.h"
#include "platform/object/type_info.h"
#include "platform/runtime/application.h"

namespace Kestrix {

namespace detail {
void BinarySaveRecord(const std::string& path, const void* record, const platform::TypeInfo& type);
void BinaryLoadRecord(const std::string& path, void* record, const platform::TypeInfo& type);
}  // namespace detail

template <DataRecord T>
class BinarySaver : public ISaver<T> {
public:
    BinarySaver()
        : editorSavePath_("Assets/data.bin"), buildSavePath_(platform::Application::persistentDataPath() + "/data.bin") {}

    const std::string& EditorSavePath() const override { return editorSavePath_; }
    const std::string& BuildSavePath() const override { return buildSavePath_; }
    std::string GetPath() const override { return detail::CurrentSavePath(editorSavePath_, buildSavePath_); }

    using ISaver<T>::Save;
    void Save(const T* data) override {
        if (!data) throw NullReferenceError("Data cannot be null");
        detail::BinarySaveRecord(GetPath(), data, platform::TypeOf<T>());
    }

    T Load() override {
        std::string path = GetPath();
        T fresh;
        if (!detail::SaveFileExists(path)) {
            fresh.Init();
            Save(&fresh);
            return fresh;
        }
        T read;
        detail::BinaryLoadRecord(path, &read, platform::TypeOf<T>());
        return read;
    }

    void Delete() override { detail::DeleteSaveFile(GetPath()); }

private:
    std::string editorSavePath_;
    std::string buildSavePath_;
};

}  // namespace Kestrix
