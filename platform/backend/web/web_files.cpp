#include "platform/backend/web/web_files.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>

namespace platform {
namespace {

struct Node {
    bool folder = false;
    std::string bytes;         // a written file's
    std::string_view packed;   // a file of the data file: a view into its bytes
    int64_t version = 0;
    std::string_view view() const { return packed.data() ? packed : std::string_view(bytes); }
};

struct Store {
    std::map<std::string, Node> nodes;  // by normalised path; "/" is always a folder
    std::vector<std::unique_ptr<char[]>> packs;
    std::string watched;                               // the watched folder
    void (*changed)(const std::string&) = nullptr;     // its watcher
    size_t writtenBytes = 0;
    size_t capacity = WebFiles::kCapacityBytes;
    int64_t lastVersion = 0;
};

Store& S() {
    static Store& store = *new Store;  // lives as long as the page
    return store;
}

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// "/a/b" for "a//./b/", "/a/c" for "/a/b/../c"; "/" for the root.
std::string Normalize(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            const size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (!part.empty() && part != ".") {
            out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out.empty() ? "/" : out;
}

std::string ParentOf(const std::string& normalized) {
    const size_t slash = normalized.rfind('/');
    return slash == 0 ? "/" : normalized.substr(0, slash);
}

bool Inside(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

void Tell(const std::string& path) {
    auto& s = S();
    if (s.changed && Inside(path, s.watched)) s.changed(path);
}

Node* Find(const std::string& normalized) {
    auto& nodes = S().nodes;
    auto it = nodes.find(normalized);
    return it == nodes.end() ? nullptr : &it->second;
}

bool IsFolder(const std::string& normalized) {
    if (normalized == "/") return true;
    const Node* node = Find(normalized);
    return node && node->folder;
}

// The errno of a file system asked for the folder that `normalized` lies in, 0 when it is one.
int FolderError(const std::string& normalized) {
    const std::string parent = ParentOf(normalized);
    if (IsFolder(parent)) return 0;
    // ENOTDIR when a file lies on the way, else ENOENT.
    for (std::string at = parent; at != "/"; at = ParentOf(at))
        if (const Node* node = Find(at); node && !node->folder) return ENOTDIR;
    return ENOENT;
}

// Checks that `normalized` may hold a file of `size` bytes instead of what it holds now.
void CheckWritable(const std::string& normalized, size_t size, const std::string& what) {
    if (normalized == "/") Throw(EISDIR, what);
    if (int error = FolderError(normalized)) Throw(error, what);
    const Node* node = Find(normalized);
    if (node && node->folder) Throw(EISDIR, what);
    const size_t old = node && !node->packed.data() ? node->bytes.size() : 0;
    if (S().writtenBytes - old + size > S().capacity) Throw(ENOSPC, what);
}

Node& Put(const std::string& normalized, std::string bytes) {
    auto& s = S();
    Node& node = s.nodes[normalized];
    if (!node.packed.data()) s.writtenBytes -= node.bytes.size();
    node.packed = {};
    node.bytes = std::move(bytes);
    node.version = ++s.lastVersion;
    s.writtenBytes += node.bytes.size();
    return node;
}

bool MakeFolders(const std::string& normalized, bool tell) {
    if (normalized == "/") return true;
    if (const Node* node = Find(normalized)) return node->folder;
    if (!MakeFolders(ParentOf(normalized), tell)) return false;
    S().nodes[normalized].folder = true;
    if (tell) Tell(normalized);
    return true;
}

}  // namespace

std::string WebFiles::MountPacked(const std::string& folder, std::unique_ptr<char[]> packed, size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.get());
    if (size < 4) return "it is shorter than its index's length";
    const size_t indexLength = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | size_t{bytes[3]} << 24;
    if (indexLength > size - 4) return "its index goes past its end";
    const std::string_view index(packed.get() + 4, indexLength);
    size_t at = 4 + indexLength;
    for (size_t start = 0; start < index.size();) {
        const size_t end = std::min(index.find('\n', start), index.size());
        const std::string_view line = index.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t space = line.rfind(' ');
        size_t fileSize = 0;
        const char* last = line.data() + line.size();
        const auto number = space == std::string_view::npos ? std::from_chars_result{line.data(), std::errc::invalid_argument}
                                                              : std::from_chars(line.data() + space + 1, last, fileSize);
        if (number.ec != std::errc() || number.ptr != last || fileSize > size - at)
            return "its index line \"" + std::string(line.substr(0, 80)) + "\" does not fit it";
        const std::string path = Normalize(folder + "/" + std::string(line.substr(0, space)));
        if (!MakeFolders(ParentOf(path), false) || IsFolder(path)) return "its file " + path + " has no place";
        Node& node = Put(path, {});
        node.packed = std::string_view(packed.get() + at, fileSize);  // never null: it points into `packed`
        node.version = 0;
        at += fileSize;
    }
    S().packs.push_back(std::move(packed));
    return {};
}

WebFiles::Kind WebFiles::KindOf(const std::string& path) {
    const std::string normalized = Normalize(path);
    if (normalized == "/") return Kind::Folder;
    const Node* node = Find(normalized);
    return !node ? Kind::Missing : node->folder ? Kind::Folder : Kind::File;
}

std::optional<std::string_view> WebFiles::Read(const std::string& path) {
    const std::string normalized = Normalize(path);
    if (IsFolder(normalized)) Throw(EISDIR, "cannot read " + path);
    const Node* node = Find(normalized);
    if (!node) return std::nullopt;
    return node->view();
}

int64_t WebFiles::Version(const std::string& path) {
    const Node* node = Find(Normalize(path));
    return node ? node->version : 0;
}

std::vector<std::string> WebFiles::Names(const std::string& folder) {
    std::vector<std::string> names;
    const std::string normalized = Normalize(folder);
    if (!IsFolder(normalized)) return names;
    const std::string prefix = normalized == "/" ? "/" : normalized + "/";
    auto& nodes = S().nodes;
    for (auto it = nodes.lower_bound(prefix); it != nodes.end() && it->first.starts_with(prefix); ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos) names.push_back(it->first.substr(prefix.size()));
    return names;
}

void WebFiles::Write(const std::string& path, std::string bytes) {
    const std::string normalized = Normalize(path);
    CheckWritable(normalized, bytes.size(), "cannot write " + path);
    Put(normalized, std::move(bytes));
    Tell(normalized);
}

void WebFiles::Append(const std::string& path, std::string_view bytes) {
    const std::string normalized = Normalize(path);
    Node* node = Find(normalized);
    const size_t size = node && !node->folder ? node->view().size() : 0;
    CheckWritable(normalized, size + bytes.size(), "cannot write " + path);
    node = Find(normalized);
    if (node && node->packed.data()) {  // a file of the data file becomes a written one
        Put(normalized, std::string(node->packed));
        node = Find(normalized);
    }
    if (!node) node = &Put(normalized, {});
    node->bytes.append(bytes);
    node->version = ++S().lastVersion;
    S().writtenBytes += bytes.size();
    Tell(normalized);
}

bool WebFiles::Remove(const std::string& path) {
    const std::string normalized = Normalize(path);
    auto& s = S();
    if (normalized == "/") Throw(EBUSY, "cannot remove " + path);
    auto it = s.nodes.find(normalized);
    if (it == s.nodes.end()) {
        if (int error = FolderError(normalized); error == ENOTDIR) Throw(ENOTDIR, "cannot remove " + path);
        return false;
    }
    if (it->second.folder && !Names(normalized).empty()) Throw(ENOTEMPTY, "cannot remove " + path);
    if (!it->second.packed.data()) s.writtenBytes -= it->second.bytes.size();
    s.nodes.erase(it);
    Tell(normalized);
    return true;
}

void WebFiles::Rename(const std::string& from, const std::string& to) {
    const std::string what = "cannot move " + from + " to " + to;
    const std::string source = Normalize(from), target = Normalize(to);
    const Node* node = Find(source);
    if (!node) Throw(FolderError(source) ? FolderError(source) : ENOENT, what);
    if (node->folder) Throw(ENOTSUP, what);
    if (source == target) return;
    CheckWritable(target, 0, what);
    auto& s = S();
    auto moved = s.nodes.extract(source);
    if (auto old = s.nodes.find(target); old != s.nodes.end()) {
        if (!old->second.packed.data()) s.writtenBytes -= old->second.bytes.size();
        s.nodes.erase(old);
    }
    moved.key() = target;
    moved.mapped().version = ++s.lastVersion;
    s.nodes.insert(std::move(moved));
    Tell(source);
    Tell(target);
}

bool WebFiles::CreateFolders(const std::string& path) { return MakeFolders(Normalize(path), true); }

void WebFiles::Watch(const std::string& folder, void (*changed)(const std::string& path)) {
    S().watched = Normalize(folder);
    S().changed = changed;
}

char* WebFiles::LoadFile(const std::string& path, size_t size) {
    const std::string normalized = Normalize(path);
    if (!MakeFolders(ParentOf(normalized), false)) return nullptr;
    try {
        CheckWritable(normalized, size, path);
    } catch (const std::system_error&) {
        return nullptr;
    }
    return Put(normalized, std::string(size, '\0')).bytes.data();
}

bool WebFiles::LoadFolder(const std::string& path) { return MakeFolders(Normalize(path), false); }

void WebFiles::Reset() {
    auto& s = S();
    s.nodes.clear();
    s.packs.clear();
    s.watched.clear();
    s.changed = nullptr;
    s.writtenBytes = 0;
    s.capacity = kCapacityBytes;
}

void WebFiles::SetCapacity(size_t bytes) { S().capacity = bytes; }

}  // namespace platform
