#include "platform/storage.h"

#include "platform/error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Larger files than this are not the game's own.
constexpr off_t maxFileSize = 64 << 20;

// The prefix of the temporary files of a write in progress; `list` does not show them.
constexpr std::string_view temporaryPrefix = ".tmp-";

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// True when there is a link, a folder or anything but a regular file at `file`.
bool occupiedByOther(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        return false;
    }
    return !S_ISREG(st.st_mode);
}

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

engine::ReadResult readFileSafely(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
            return {engine::ReadStatus::missing, {}};
        case ELOOP:   // a link, which is never followed
        case ENXIO:   // a socket
        case ENODEV:  // a device
        case ENOTDIR: // the folder above is not a folder
            return {engine::ReadStatus::failed, {}};
        default: // no permission, a disk error: the file is there, its content out of reach
            return {engine::ReadStatus::readError, {}};
        }
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {engine::ReadStatus::readError, {}};
    }
    if (!S_ISREG(st.st_mode) || st.st_size > maxFileSize) {
        ::close(fd);
        return {engine::ReadStatus::failed, {}};
    }
    engine::ReadResult result{engine::ReadStatus::ok, {}};
    result.content.reserve(static_cast<std::size_t>(st.st_size));
    std::array<char, 65536> buffer{};
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return {engine::ReadStatus::readError, {}};
        }
        if (result.content.size() + static_cast<std::size_t>(n) >
            static_cast<std::size_t>(maxFileSize)) {
            ::close(fd);
            return {engine::ReadStatus::failed, {}};
        }
        if (n == 0) {
            break;
        }
        result.content.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

bool writeFileAtomically(const fs::path& file, std::string_view content) {
    fs::path folder = file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (occupiedByOther(file)) {
        return false;
    }
    std::random_device device;
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder / (std::string(temporaryPrefix) + file.filename().string() + "-" +
                              std::to_string(device()));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // Checked again just before the rename: a link put there meanwhile is not replaced either.
    if (!ok || occupiedByOther(file) || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

fs::path makeDataFolder(fs::path folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        throw Error("cannot make the data folder " + folder.string() +
                    (ec ? ": " + ec.message() : ""));
    }
    return folder;
}

engine::ReadResult FileStorage::read(const std::string& name) {
    if (!isPlainName(name)) {
        return {engine::ReadStatus::failed, {}};
    }
    struct stat st {};
    if (faults_.unreadable.count(name) != 0 && ::lstat((folder_ / name).c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        return {engine::ReadStatus::readError, {}};
    }
    return readFileSafely(folder_ / name);
}

std::uintmax_t FileStorage::sizeOf(const std::string& name) const {
    struct stat st {};
    if (::lstat((folder_ / name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return 0;
    }
    return static_cast<std::uintmax_t>(st.st_size);
}

bool FileStorage::takeRoom(std::uintmax_t bytes, std::uintmax_t replaced) {
    if (!faults_.freeBytes) {
        return true;
    }
    // The temporary copy is whole on the disk beside the old file before the rename frees it.
    if (bytes > *faults_.freeBytes) {
        return false;
    }
    *faults_.freeBytes = *faults_.freeBytes - bytes + replaced;
    return true;
}

bool FileStorage::write(const std::string& name, std::string_view content) {
    if (!isPlainName(name) || faults_.readOnly || !takeRoom(content.size(), sizeOf(name))) {
        return false;
    }
    if (!writeFileAtomically(folder_ / name, content)) {
        return false;
    }
    // A write cut short by the end of the process leaves its temporary file; the game writes
    // one file at a time, so any other temporary file of this name is such a leftover.
    const std::string leftover = std::string(temporaryPrefix) + name + "-";
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        if (other.rfind(leftover, 0) == 0 && !it->is_directory(ec)) {
            ::unlink(it->path().c_str());
        }
    }
    return true;
}

bool FileStorage::remove(const std::string& name) {
    if (!isPlainName(name) || faults_.readOnly) {
        return false;
    }
    const std::uintmax_t freed = sizeOf(name);
    fs::path file = folder_ / name;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return false;
    }
    if (::unlink(file.c_str()) != 0) {
        return false;
    }
    if (faults_.freeBytes) {
        *faults_.freeBytes += freed;
    }
    syncFolder(folder_);
    return true;
}

bool FileStorage::rename(const std::string& from, const std::string& to) {
    if (!isPlainName(from) || !isPlainName(to) || faults_.readOnly) {
        return false;
    }
    const std::uintmax_t freed = sizeOf(to);
    fs::path source = folder_ / from, target = folder_ / to;
    // A folder or a pipe in a file's place can be moved aside (nothing else can clear that
    // place without losing what it holds); a link is never moved, only removed.
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || occupiedByOther(target)) {
        return false;
    }
    if (::rename(source.c_str(), target.c_str()) != 0) {
        return false;
    }
    if (faults_.freeBytes) {
        *faults_.freeBytes += freed;
    }
    syncFolder(folder_);
    return true;
}

FileStorage::FileStorage(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (it->path().filename().string().rfind(temporaryPrefix, 0) == 0 &&
            it->is_regular_file(kindError) && !it->is_symlink(kindError)) {
            leftovers.push_back(it->path());
        }
    }
    for (const auto& file : leftovers) {
        fs::remove(file, ec);
    }
}

std::vector<std::string> FileStorage::list() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(temporaryPrefix, 0) == 0) {
            continue;
        }
        std::error_code kindError;
        if (it->is_regular_file(kindError) && !it->is_symlink(kindError)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
