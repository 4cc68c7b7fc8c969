#pragma once
// FileSaver<T>: what the savers share. One record in one file, "Assets/<name>" inside the editor
// and "<persistent data folder>/<name>" in a build; a missing file loads as a fresh record (its
// Init() run) that is saved at once. The savers differ only in how they write and read a
// record, given here as two type-erased functions so that the templates stay light.
#include <string>

#include "kestrix/persistence/i_data.h"
#include "kestrix/persistence/i_saver.h"
#include "kestrix/persistence/null_reference_error.h"
#include "kestrix/persistence/save_file.h"
#include "platform/object/type_info.h"
#include "platform/runtime/application.h"

namespace Kestrix {

namespace detail {
using RecordWriter = void (*)(const std::string& path, const void* record, const platform::TypeInfo& type);
using RecordReader = void (*)(const std::string& path, void* record, const platform::TypeInfo& type);
}  // namespace detail

template <DataRecord T>
class FileSaver : public ISaver<T> {
public:
    const std::string& EditorSavePath() const override { return editorSavePath_; }
    const std::string& BuildSavePath() const override { return buildSavePath_; }
    std::string GetPath() const override { return detail::CurrentSavePath(editorSavePath_, buildSavePath_); }

    using ISaver<T>::Save;
    void Save(const T* data) override {
        if (!data) throw NullReferenceError("Data cannot be null");
        write_(GetPath(), data, platform::TypeOf<T>());
    }

    T Load() override {
        std::string path = GetPath();
        if (!detail::SaveFileExists(path)) {
            T fresh;
            fresh.Init();
            Save(&fresh);
            return fresh;
        }
        T read;
        read_(path, &read, platform::TypeOf<T>());
        return read;
    }

    void Delete() override { detail::DeleteSaveFile(GetPath()); }

protected:
    FileSaver(const std::string& fileName, detail::RecordWriter write, detail::RecordReader read)
        : editorSavePath_("Assets/" + fileName),
          buildSavePath_(platform::Application::persistentDataPath() + "/" + fileName),
          write_(write),
          read_(read) {}

private:
    std::string editorSavePath_;
    std::string buildSavePath_;
    detail::RecordWriter write_;
    detail::RecordReader read_;
};

}  // namespace Kestrix
