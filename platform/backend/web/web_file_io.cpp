// FileIO and its file classes in the web build, on the in-memory store (web_files.h) in place of
// a file system: the same results and errors as file_io.cpp gives on one. A file is replaced in
// one step there, so AtomicFile keeps the new contents in memory until Commit() and needs no
// temporary file.
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/backend/web/web_files.h"
#include "platform/runtime/appending_file.h"
#include "platform/runtime/relative_path.h"
#include "platform/storage/file_io.h"

namespace platform {
namespace {

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

std::optional<std::string> ReadUpTo(const std::string& path, size_t maxBytes, bool failWhenLonger) {
    std::optional<std::string_view> bytes;
    try {
        bytes = WebFiles::Read(path);
    } catch (const std::system_error& e) {
        Throw(e.code().value(), "cannot read " + path);
    }
    if (!bytes) return std::nullopt;
    if (bytes->size() > maxBytes) {
        if (failWhenLonger) Throw(EFBIG, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        bytes = bytes->substr(0, maxBytes);
    }
    return std::string(*bytes);
}

}  // namespace

void CreateFolders(const std::string& path) { WebFiles::CreateFolders(path); }

std::optional<std::string> FileIO::Read(const std::string& path, size_t maxBytes) { return ReadUpTo(path, maxBytes, true); }

std::optional<std::string> FileIO::ReadPrefix(const std::string& path, size_t maxBytes) {
    return ReadUpTo(path, maxBytes, false);
}

void FileIO::WriteAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

// Nothing here writes temporary files; those in the store came with the data of an older build.
void FileIO::RemoveLeftovers(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp.";
    for (const std::string& name : WebFiles::Names(folder)) {
        if (name.size() <= prefix.size() || !name.starts_with(prefix)) continue;
        try {
            WebFiles::Remove(folder + name);
        } catch (const std::system_error&) {  // a folder of that name: left alone, as unlink does
        }
    }
}

bool FileIO::Exists(const std::string& path) { return WebFiles::KindOf(path) != WebFiles::Kind::Missing; }

bool FileIO::IsRegularFile(const std::string& path) { return WebFiles::KindOf(path) == WebFiles::Kind::File; }

bool FileIO::NameTaken(const std::string& path) { return Exists(path); }

std::optional<FileIO::Stamp> FileIO::StampOf(const std::string& path) {
    switch (WebFiles::KindOf(path)) {
        case WebFiles::Kind::Missing: return std::nullopt;
        case WebFiles::Kind::Folder: return Stamp{};
        case WebFiles::Kind::File: break;
    }
    return Stamp{WebFiles::Version(path), 0, static_cast<int64_t>(WebFiles::Read(path)->size())};
}

bool FileIO::Rename(const std::string& from, const std::string& to) {
    try {
        WebFiles::Rename(from, to);
    } catch (const std::system_error& e) {
        errno = e.code().value();
        return false;
    }
    return true;
}

bool FileIO::Remove(const std::string& path) { return WebFiles::Remove(path); }

void FileIO::CreateFolders(const std::string& path) { WebFiles::CreateFolders(path); }

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    FileIO::RemoveLeftovers(path_);
    // Where the temporary file would be made: the file's folder must be there.
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "/" : slash == 0 ? "/" : path_.substr(0, slash);
    switch (WebFiles::KindOf(folder)) {
        case WebFiles::Kind::Folder: return;
        case WebFiles::Kind::File: Throw(ENOTDIR, "cannot create a temporary file beside " + path_);
        case WebFiles::Kind::Missing: Throw(ENOENT, "cannot create a temporary file beside " + path_);
    }
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::Write(std::string_view bytes) {
    if (contents_.size() + bytes.size() > WebFiles::kCapacityBytes) Throw(ENOSPC, "cannot write " + path_);
    contents_.append(bytes);
}

void AtomicFile::AppendTailOfCurrent(size_t offset) {
    std::optional<std::string_view> current;
    try {
        current = WebFiles::Read(path_);
    } catch (const std::system_error& e) {
        Throw(e.code().value(), "cannot read " + path_);
    }
    if (current && current->size() > offset) Write(current->substr(offset));
}

void AtomicFile::Commit() {
    WebFiles::Write(path_, std::move(contents_));  // throws "cannot write <path>"; the old file then stays
    contents_.clear();
}

bool AppendingFile::Open(const std::string& path) {
    Close();
    try {
        WebFiles::Append(path, {});
    } catch (const std::system_error& e) {
        errno = e.code().value();
        return false;
    }
    path_ = path;
    return true;
}

bool AppendingFile::Append(std::string_view bytes) {
    if (path_.empty()) return false;
    try {
        WebFiles::Append(path_, bytes);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool AppendingFile::Close() {
    path_.clear();
    return true;
}

HeldFile::HeldFile(const std::string& path) {
    switch (WebFiles::KindOf(path)) {
        case WebFiles::Kind::File: return;
        case WebFiles::Kind::Folder: Throw(EISDIR, "cannot open " + path);
        case WebFiles::Kind::Missing: Throw(ENOENT, "cannot open " + path);
    }
}

HeldFile::~HeldFile() = default;

}  // namespace platform
