#pragma once
// Assets shipped with the build, under Application::assetsPath() + "/resources/", found by
// name; a name may contain folders ("Names/First") but no "..".
//
// - Text assets: "<name>.txt", returned whole, without a leading UTF-8 byte-order mark.
// - Settings assets: "<name>.json", one record written by the JSON record serializer
//   (json_record.h). Fields the file does not name keep their values.
//
// A missing asset is not an error: LoadText returns nullopt, LoadSettings false, silently (the
// caller decides what a missing asset means). A settings asset that cannot be read or does not
// fit the record writes an error line naming the file and the reason and returns false; the
// record is then left as it was. An invalid name is logged and treated as missing.
#include <optional>
#include <string>

#include "platform/object/type_info.h"

namespace platform {

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& name);
    static bool LoadSettings(const std::string& name, void* record, const TypeInfo& type);

    template <typename T>
    static bool LoadSettings(const std::string& name, T& record) {
        return LoadSettings(name, &record, TypeOf<T>());
    }

    // The folder of the resources, with a trailing '/'.
    static std::string Folder();
};

}  // namespace platform
