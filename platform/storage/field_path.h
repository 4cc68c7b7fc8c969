#pragma once
// The position of a value inside a record, for error messages: "items[2].name". Built as a chain
// of stack frames while a serializer walks a record, and spelled out only when something fails.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class FieldPath {
public:
    FieldPath() = default;
    FieldPath Field(std::string_view name) const { return FieldPath(this, name, 0, false); }
    FieldPath Index(size_t index) const { return FieldPath(this, {}, index, true); }

    bool IsRoot() const { return parent_ == nullptr; }
    std::string ToString() const {
        if (!parent_) return {};
        std::string head = parent_->ToString();
        if (isIndex_) return head + "[" + std::to_string(index_) + "]";
        return head.empty() ? std::string(name_) : head + "." + std::string(name_);
    }
    // "field 'a.b': " or "" for the record itself.
    std::string Prefix() const { return IsRoot() ? std::string() : "field '" + ToString() + "': "; }

private:
    FieldPath(const FieldPath* parent, std::string_view name, size_t index, bool isIndex)
        : parent_(parent), name_(name), index_(index), isIndex_(isIndex) {}

    const FieldPath* parent_ = nullptr;
    std::string_view name_;
    size_t index_ = 0;
    bool isIndex_ = false;
};

}  // namespace platform
