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
    const std::optional<std::string_view> bytes = WebFiles::Read(path);
    if (!bytes) {
        if (WebFiles::KindOf(path) == WebFiles::Kind::Folder) Throw(EISDIR, "cannot read " + path);
        return std::nullopt;
    }
    if (failWhenLonger && bytes->size() > maxBytes)
        Throw(EFBIG, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    return std::string(bytes->substr(0, maxBytes));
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
void FileIO::RemoveLeftovers(const std::string& path) { WebFiles::RemoveFilesStartingWith(path + ".tmp."); }

bool FileIO::Exists(const std::string& path) { return WebFiles::KindOf(path) != WebFiles::Kind::Missing; }

bool FileIO::IsRegularFile(const std::string& path) { return WebFiles::KindOf(path) == WebFiles::Kind::File; }

bool FileIO::NameTaken(const std::string& path) { return Exists(path); }

std::optional<FileIO::Stamp> FileIO::StampOf(const std::string& path) {
    if (!Exists(path)) return std::nullopt;
    const std::optional<std::string_view> bytes = WebFiles::Read(path);  // nullopt: a folder
    return Stamp{WebFiles::Version(path), 0, static_cast<int64_t>(bytes ? bytes->size() : 0)};
}

bool FileIO::Rename(const std::string& from, const std::string& to) {
    errno = WebFiles::Rename(from, to);
    return errno == 0;
}

bool FileIO::Remove(const std::string& path) {
    const int error = WebFiles::Remove(path);
    if (error && error != ENOENT) Throw(error, "cannot remove " + path);
    return error == 0;
}

void FileIO::CreateFolders(const std::string& path) { WebFiles::CreateFolders(path); }

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    FileIO::RemoveLeftovers(path_);
    // Where the temporary file would be made: the file's folder must be there.
    const size_t slash = path_.rfind('/');
    const WebFiles::Kind folder = WebFiles::KindOf(slash == std::string::npos ? "/" : path_.substr(0, slash));
    if (folder != WebFiles::Kind::Folder)
        Throw(folder == WebFiles::Kind::File ? ENOTDIR : ENOENT, "cannot create a temporary file beside " + path_);
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::Write(std::string_view bytes) {
    if (contents_.size() + bytes.size() > WebFiles::kCapacityBytes) Throw(ENOSPC, "cannot write " + path_);
    contents_.append(bytes);
}

void AtomicFile::AppendTailOfCurrent(size_t offset) {
    const std::optional<std::string_view> current = WebFiles::Read(path_);
    if (current && current->size() > offset) Write(current->substr(offset));
}

void AtomicFile::Commit() {
    // On a failure the old file stays as it was.
    if (const int error = WebFiles::Write(path_, std::move(contents_))) Throw(error, "cannot write " + path_);
    contents_.clear();
}

bool AppendingFile::Open(const std::string& path) {
    Close();
    errno = WebFiles::Append(path, {});
    if (errno) return false;
    path_ = path;
    return true;
}

bool AppendingFile::Append(std::string_view bytes) { return !path_.empty() && WebFiles::Append(path_, bytes) == 0; }

bool AppendingFile::Close() {
    path_.clear();
    return true;
}

HeldFile::HeldFile(const std::string& path) {
    const WebFiles::Kind kind = WebFiles::KindOf(path);
    if (kind != WebFiles::Kind::File) Throw(kind == WebFiles::Kind::Folder ? EISDIR : ENOENT, "cannot open " + path);
}

HeldFile::~HeldFile() = default;

}  // namespace platform
