#pragma once

#include "engine/services.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// A plain file name: not empty, no separator, not "." or "..".
bool isPlainName(std::string_view name);

// Reads a regular file without following a link at its end and without blocking on a fifo or
// device: those, and folders, are failures.
engine::ReadResult readFileSafely(const std::filesystem::path& file);

// Replaces a file as a whole: the content goes to a temporary file of the same folder, is flushed
// to the disk and then renamed over the old one, so that a failure at any point leaves the old
// file as it was. A link in the file's place is refused, not followed.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// Makes the player's data folder, and the folders above it, when it is not there yet, so that
// the log beside the documents has somewhere to go from the first event of a start; throws Error
// when it cannot be made. Gives back the folder.
std::filesystem::path makeDataFolder(std::filesystem::path folder);

// The documents folder on disk, created when first written to.
class FileStorage : public engine::Storage {
public:
    // Faults of the disk that tests can bring about on real files: a disk with only so many bytes
    // left for the game's writes (a write that does not fit fails as a full disk does, after
    // its temporary file took what room there was), a folder in which nothing can be written,
    // renamed or removed, and files that are there but cannot be read (as without permission).
    struct Faults {
        std::optional<std::uintmax_t> freeBytes;
        bool readOnly = false;
        std::set<std::string> unreadable{};
    };

    // Opens the folder and clears what writes cut short by a kill left behind: their temporary
    // files never became a save, and the last finished save still stands beside them.
    explicit FileStorage(std::filesystem::path folder);

    std::string documentsPath() const override { return folder_.string(); }
    engine::ReadResult read(const std::string& name) override;
    bool write(const std::string& name, std::string_view content) override;
    bool remove(const std::string& name) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::vector<std::string> list() override;

    void injectFaults(Faults faults) { faults_ = faults; }
    const Faults& faults() const { return faults_; }

private:
    // Whether a write of `bytes` in place of a file of `replaced` bytes fits the disk; when it
    // does, the room it takes is counted.
    bool takeRoom(std::uintmax_t bytes, std::uintmax_t replaced);
    std::uintmax_t sizeOf(const std::string& name) const;

    std::filesystem::path folder_;
    Faults faults_;
};

} // namespace platform
