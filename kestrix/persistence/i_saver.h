#pragma once
#include <string>

namespace Kestrix {

// Keeps one record of type T in one file. The paths are fixed when the saver is made; GetPath()
// picks the editor path inside the editor and the build path otherwise, at every call.
template <typename T>
class ISaver {
public:
    virtual ~ISaver() = default;

    virtual const std::string& EditorSavePath() const = 0;
    virtual const std::string& BuildSavePath() const = 0;
    virtual std::string GetPath() const = 0;
    // Writes the record; a null record throws NullReferenceError("Data cannot be null").
    virtual void Save(const T* data) = 0;
    void Save(const T& data) { Save(&data); }
    // Reads the record; with no file, saves and returns a fresh record after its Init().
    virtual T Load() = 0;
    // Removes the file; nothing happens when there is none.
    virtual void Delete() = 0;
};

}  // namespace Kestrix
