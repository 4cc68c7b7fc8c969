/*
 * Holds the web build's files in memory as one sorted map from full path to node, with folders as
 * nodes of their own. The public calls normalise their path first, so the helpers above them take
 * normalised paths only. A change runs in a fixed order: WriteError or its like checks it, Put or
 * Erase makes it and keeps the byte count, and Tell reports it last, so a refused change leaves
 * the file as it was and the watcher sees the finished state. Mounting and loading skip Tell.
 */
#include "platform/backend/web/web_files.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Node {
    bool folder = false;
    std::string bytes;        // a written file's
    std::string_view packed;  // a file of the data file: a view into its bytes
    int64_t version = 0;
    // The pointer decides, not the length: an empty file of the data file has a packed view of
    // size 0 and still counts as packed.
    bool isPacked() const { return packed.data() != nullptr; }
    std::string_view view() const { return isPacked() ? packed : std::string_view(bytes); }
    // Packed bytes count as 0, so mounted files use none of the capacity.
    size_t writtenSize() const { return isPacked() ? 0 : bytes.size(); }
};

struct Store {
    std::map<std::string, Node> nodes;  // by normalised path; "/" is always a folder
    std::vector<std::unique_ptr<char[]>> packs;
    std::string watched;                            // the watched folder
    void (*changed)(const std::string&) = nullptr;  // its watcher
    // Equals the sum of writtenSize() over all nodes; code that changes a node's bytes must adjust
    // it too.
    size_t writtenBytes = 0;
    size_t capacity = WebFiles::kCapacityBytes;
    int64_t lastVersion = 0;
};

Store& S() {
    static Store& store = *new Store;  // lives as long as the page
    return store;
}

// "/a/b" for "a//./b/", "/a/c" for "/a/b/../c"; "/" for the root.
std::string Normalize(std::string_view path) {
    std::string out;
    size_t start = 0;
    // The test is <= so that an empty path still takes one turn; the last turn sets start to size
    // + 1, which ends the loop.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            const size_t slash = out.rfind('/');
            // A ".." at the root finds no slash and erases nothing, so a path cannot climb above
            // "/".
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

// With "/data" watched, "/data" and "/data/x" are reported but "/database" is not: its character
// at index 5 is 'b', not a slash.
void Tell(const std::string& normalized) {
    const Store& s = S();
    if (!s.changed) return;
    const std::string& folder = s.watched;
    if (folder == "/" ||
        (normalized.starts_with(folder) && (normalized.size() == folder.size() || normalized[folder.size()] == '/')))
        s.changed(normalized);
}

Node* Find(const std::string& normalized) {
    auto& nodes = S().nodes;
    auto it = nodes.find(normalized);
    return it == nodes.end() ? nullptr : &it->second;
}

// The root is tested by name because it needs no node in the map.
bool IsFolder(const std::string& normalized) {
    const Node* node = Find(normalized);
    return normalized == "/" || (node && node->folder);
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

// Whether `normalized` may hold a file of `size` bytes in place of what it holds: 0 or the errno.
int WriteError(const std::string& normalized, size_t size) {
    if (int error = FolderError(normalized)) return error;
    const Node* node = Find(normalized);
    if (normalized == "/" || (node && node->folder)) return EISDIR;
    const Store& s = S();
    // The replaced file's bytes come off first: with 90 of 100 bytes used, putting 40 bytes in
    // place of 30 gives exactly 100 and fits. Replacing a packed file frees nothing.
    return s.writtenBytes - (node ? node->writtenSize() : 0) + size > s.capacity ? ENOSPC : 0;
}

Node& Put(const std::string& normalized, std::string bytes) {
    auto& s = S();
    Node& node = s.nodes[normalized];
    // Must run before the node changes, since writtenSize() reads the old contents. A shrinking
    // file makes the unsigned difference wrap, and the addition wraps it back: 90 + (10 - 30) is
    // 70.
    s.writtenBytes += bytes.size() - node.writtenSize();
    node.packed = {};
    node.bytes = std::move(bytes);
    node.version = ++s.lastVersion;
    return node;
}

void Erase(std::map<std::string, Node>::iterator it) {
    S().writtenBytes -= it->second.writtenSize();
    S().nodes.erase(it);
}

// Climbs to the nearest existing ancestor before creating anything, so a file in the way returns
// false with no folder made. Folders are then created, and told, from the top down.
bool MakeFolders(const std::string& normalized, bool tell) {
    if (normalized == "/") return true;
    if (const Node* node = Find(normalized)) return node->folder;
    if (!MakeFolders(ParentOf(normalized), tell)) return false;
    S().nodes[normalized].folder = true;
    if (tell) Tell(normalized);
    return true;
}

}  // namespace

// The pack is a 4-byte little-endian index length, the index, then the files' bytes back to back
// in index order: a length of 12 puts the first file at byte 16. Returns an empty string on
// success, else the reason.
std::string WebFiles::MountPacked(const std::string& folder, std::unique_ptr<char[]> packed, size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.get());
    const size_t indexLength = size < 4 ? 0 : bytes[0] | bytes[1] << 8 | bytes[2] << 16 | size_t{bytes[3]} << 24;
    if (size < 4 || indexLength > size - 4) return "its index does not fit in it";
    const std::string_view index(packed.get() + 4, indexLength);
    size_t at = 4 + indexLength;
    std::vector<std::string> mounted;  // taken out again when a later line is damaged: nothing may view freed bytes
    const auto refuse = [&mounted](const char* why) {
        for (const std::string& path : mounted)
            if (auto it = S().nodes.find(path); it != S().nodes.end()) Erase(it);  // a path may come twice
        return std::string(why);
    };
    for (size_t start = 0; start < index.size();) {
        const size_t end = std::min(index.find('\n', start), index.size());
        const std::string_view line = index.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // "path size": the size is the digits after the last space.
        const size_t space = line.rfind(' ');
        size_t fileSize = 0;
        bool number = space != std::string_view::npos && space + 1 < line.size();
        for (size_t i = space + 1; number && i < line.size(); ++i) {
            // The bound leaves room for one more digit, so the multiplication below cannot
            // overflow for an accepted number.
            number = line[i] >= '0' && line[i] <= '9' && fileSize <= (SIZE_MAX - 9) / 10;
            fileSize = fileSize * 10 + static_cast<size_t>(line[i] - '0');
        }
        const std::string path = Normalize(folder + "/" + std::string(line.substr(0, space)));
        // `at` never passes `size`, so the subtraction cannot wrap.
        if (!number || fileSize > size - at || !MakeFolders(ParentOf(path), false) || IsFolder(path))
            return refuse("its index does not match its files");
        mounted.push_back(path);
        // Put also drops any written bytes the path held and their share of the count, before the
        // node becomes packed.
        Node& node = Put(path, {});
        node.packed = std::string_view(packed.get() + at, fileSize);  // never null: it points into `packed`
        node.version = 0;
        at += fileSize;
    }
    // Moving the pointer leaves the buffer where it is, so the views made above stay valid.
    S().packs.push_back(std::move(packed));
    return {};
}

WebFiles::Kind WebFiles::KindOf(const std::string& path) {
    const std::string normalized = Normalize(path);
    if (IsFolder(normalized)) return Kind::Folder;
    return Find(normalized) ? Kind::File : Kind::Missing;
}

// An empty file gives an empty view; nullopt means missing or a folder. Copy the bytes before
// changing the file, as the view points into the store.
std::optional<std::string_view> WebFiles::Read(const std::string& path) {
    const Node* node = Find(Normalize(path));
    if (!node || node->folder) return std::nullopt;
    return node->view();
}

// Missing paths, folders and freshly mounted files all give 0; a write, append or rename gives a
// number not used before.
int64_t WebFiles::Version(const std::string& path) {
    const Node* node = Find(Normalize(path));
    return node ? node->version : 0;
}

int WebFiles::Write(const std::string& path, std::string bytes) {
    const std::string normalized = Normalize(path);
    if (int error = WriteError(normalized, bytes.size())) return error;
    Put(normalized, std::move(bytes));
    Tell(normalized);
    return 0;
}

// Appending nothing still creates a missing file, which AppendingFile::Open relies on.
int WebFiles::Append(const std::string& path, std::string_view bytes) {
    const std::string normalized = Normalize(path);
    const Node* node = Find(normalized);
    const std::string_view old = node && !node->folder ? node->view() : std::string_view();
    if (int error = WriteError(normalized, old.size() + bytes.size())) return error;
    // Put counts the copied old bytes and the lines below only the new ones: 5 bytes added to a
    // packed file of 30 raise the count by 35.
    if (!node || node->isPacked()) Put(normalized, std::string(old));  // a file of the data file becomes a written one
    auto& s = S();
    Node& file = s.nodes[normalized];
    file.bytes.append(bytes);
    file.version = ++s.lastVersion;
    s.writtenBytes += bytes.size();
    Tell(normalized);
    return 0;
}

int WebFiles::Remove(const std::string& path) {
    const std::string normalized = Normalize(path);
    auto& nodes = S().nodes;
    if (normalized == "/") return EBUSY;
    auto it = nodes.find(normalized);
    if (it == nodes.end()) return FolderError(normalized) == ENOTDIR ? ENOTDIR : ENOENT;
    if (it->second.folder) {
        const std::string inside = normalized + "/";
        // The next node will not do: "/a-b" sorts between "/a" and "/a/x", so the search starts at
        // "/a/".
        if (auto child = nodes.lower_bound(inside); child != nodes.end() && child->first.starts_with(inside))
            return ENOTEMPTY;
    }
    Erase(it);
    Tell(normalized);
    return 0;
}

// The prefix is matched as text, and folders that match stay.
void WebFiles::RemoveFilesStartingWith(const std::string& prefix) {
    const std::string normalized = Normalize(prefix);
    auto& nodes = S().nodes;
    for (auto it = nodes.lower_bound(normalized); it != nodes.end() && it->first.starts_with(normalized);) {
        // Copied because Erase destroys the key that Tell still needs.
        const std::string path = it->first;
        auto next = std::next(it);
        if (!it->second.folder) {
            Erase(it);
            Tell(path);
        }
        it = next;
    }
}

int WebFiles::Rename(const std::string& from, const std::string& to) {
    const std::string source = Normalize(from), target = Normalize(to);
    const Node* node = Find(source);
    if (!node) return FolderError(source) == ENOTDIR ? ENOTDIR : ENOENT;
    // Each child is stored under its full path, so moving a folder would mean a new key for
    // everything inside it.
    if (node->folder) return ENOTSUP;
    if (source == target) return 0;
    // Size 0, because the moved bytes are already counted.
    if (int error = WriteError(target, 0)) return error;
    auto& s = S();
    // Extracting moves the node without copying its contents; a packed file stays packed. The old
    // target must go first, since insert does not replace an existing key.
    auto moved = s.nodes.extract(source);
    if (auto old = s.nodes.find(target); old != s.nodes.end()) Erase(old);
    moved.key() = target;
    moved.mapped().version = ++s.lastVersion;
    s.nodes.insert(std::move(moved));
    Tell(source);
    Tell(target);
    return 0;
}

bool WebFiles::CreateFolders(const std::string& path) { return MakeFolders(Normalize(path), true); }

// There is one watcher: a second call replaces the first, and a null function stops the reports.
void WebFiles::Watch(const std::string& folder, void (*changed)(const std::string& path)) {
    S().watched = Normalize(folder);
    S().changed = changed;
}

// Makes a zero-filled file of `size` bytes for the caller to fill through the returned pointer,
// which holds until the file next changes. Null when a file lies in the way, the path is a folder
// or the capacity is exceeded.
char* WebFiles::LoadFile(const std::string& path, size_t size) {
    const std::string normalized = Normalize(path);
    if (!MakeFolders(ParentOf(normalized), false) || WriteError(normalized, size)) return nullptr;
    return Put(normalized, std::string(size, '\0')).bytes.data();
}

bool WebFiles::LoadFolder(const std::string& path) { return MakeFolders(Normalize(path), false); }

// Accepts the folder itself and paths below it that Normalize would leave unchanged, given a
// normalised folder: for "/data", "/data/a" passes while "/data/a/" and "/data/../x" fail.
bool WebFiles::IsPlainPathIn(const std::string& folder, std::string_view path) {
    if (path.size() > kMaxPlainPathBytes || path.find('\0') != std::string_view::npos || !path.starts_with(folder))
        return false;
    if (path.size() == folder.size()) return true;
    if (path[folder.size()] != '/' && !folder.ends_with('/')) return false;
    std::string_view rest = path.substr(folder.ends_with('/') ? folder.size() : folder.size() + 1);
    for (size_t start = 0; start <= rest.size();) {
        const size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// lastVersion is kept, so versions handed out earlier do not come back for new contents.
void WebFiles::Reset() {
    auto& s = S();
    s.nodes.clear();
    s.packs.clear();
    s.watched.clear();
    s.changed = nullptr;
    s.writtenBytes = 0;
    s.capacity = kCapacityBytes;
}

// Files already stored stay even when they exceed the new limit; it applies to later writes.
void WebFiles::SetCapacity(size_t bytes) { S().capacity = bytes; }

}  // namespace platform
