/*
 * Runs FileStorage and the device identifier functions against real files in a temporary folder.
 * The fixture makes a root for each test with a documents folder inside; the storage works in the
 * inner one, and whatever must stay untouched is put beside it. Tests plant links, folders, FIFOs
 * or leftovers directly through the file system, call the code, then look at the disk again
 * without going through the storage.
 */
#include "platform/error.h"
#include "platform/storage.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::ReadStatus;

namespace {

class Folder : public ::testing::Test {
protected:
    // mkdtemp overwrites the X's in place and creates the folder, hence the writable buffer.
    // Keeping the documents one level down gives "../outside.json" a real target that is still
    // removed with the root.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "storage-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        docs = root / "documents";
        fs::create_directories(docs);
    }
    void TearDown() override { fs::remove_all(root); }

    // A file that can't be opened gives an empty string, the same as an empty file.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary, so the file is closed and its content written out by the end of
    // the statement.
    static void put(const fs::path& p, const std::string& s) { std::ofstream(p) << s; }
    // Includes dot files, links and folders, so leftovers show up here. Sorted because directory
    // iteration has no set order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(docs)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root, docs;
};

TEST_F(Folder, WritesReadsListsAndRemoves) {
    platform::FileStorage storage(docs);
    ASSERT_TRUE(storage.write("global.json", "{\"a\":1}"));
    ASSERT_TRUE(storage.write("global.json", "{\"a\":2}"));
    auto r = storage.read("global.json");
    EXPECT_EQ(r.status, ReadStatus::ok);
    EXPECT_EQ(r.content, "{\"a\":2}");
    EXPECT_EQ(storage.read("nada.json").status, ReadStatus::missing);
    ASSERT_TRUE(storage.rename("global.json", "copia.json"));
    EXPECT_EQ(storage.list(), std::vector<std::string>{"copia.json"});
    EXPECT_TRUE(storage.remove("copia.json"));
    EXPECT_FALSE(storage.remove("copia.json"));
    EXPECT_TRUE(storage.list().empty());
}

TEST_F(Folder, AFailedWriteLeavesTheOldFileWholeAndNoLeftovers) {
    platform::FileStorage storage(docs);
    ASSERT_TRUE(storage.write("global.json", "old progress"));

    // The system refuses to let the file grow past 1 KiB, in the middle of the write.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of killing the
    // process. Only the soft limit is lowered, so it can be raised again without privileges.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = storage.write("global.json", std::string(100000, 'x'));
    // Restored before any expectation, since the limit holds for every file the process writes, a
    // test report included.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_EQ(storage.read("global.json").content, "old progress");
    EXPECT_EQ(entries(), std::vector<std::string>{"global.json"});
}

// The leftovers are planted after the storage is opened, because opening clears them too.
// "global.json" is also the tail of "cmglobal.json", so matching by the ending alone would delete
// the other file's leftover.
TEST_F(Folder, TheNextWriteClearsWhatAWriteCutShortLeft) {
    platform::FileStorage storage(docs);
    put(docs / ".tmp-global.json-123", "half a file");
    put(docs / ".tmp-cmglobal.json-456", "half another");
    ASSERT_TRUE(storage.write("global.json", "whole"));
    EXPECT_EQ(entries(), (std::vector<std::string>{".tmp-cmglobal.json-456", "global.json"}));
}

// Here the leftovers exist before the constructor runs, and no write follows. A link stays even
// when it is named like a leftover, and so does its target.
TEST_F(Folder, OpeningClearsEveryLeftoverOfAWriteCutShortAndNothingElse) {
    put(docs / ".tmp-global.json-123", "half a file");
    put(docs / ".tmp-cmglobal.json-456", "half another");
    put(docs / "global.json", "whole");
    put(root / "elsewhere", "not ours");
    fs::create_symlink(root / "elsewhere", docs / ".tmp-link");
    platform::FileStorage storage(docs);
    EXPECT_EQ(entries(), (std::vector<std::string>{".tmp-link", "global.json"}));
    EXPECT_EQ(slurp(root / "elsewhere"), "not ours");
}

TEST_F(Folder, RefusesNamesThatAreNotPlainFileNames) {
    platform::FileStorage storage(docs);
    put(root / "outside.json", "outside");
    // The last name is given its length of 3, as the literal alone would end at the zero byte and
    // become the plain name "a".
    for (std::string name :
         {std::string(""), std::string("."), std::string(".."), std::string("../outside.json"),
          std::string("a/b"), std::string("a\\b"), std::string("/etc/passwd"),
          std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(storage.write(name, "x"));
        EXPECT_EQ(storage.read(name).status, ReadStatus::failed);
        EXPECT_FALSE(storage.remove(name));
        EXPECT_FALSE(storage.rename(name, "b.json"));
        EXPECT_FALSE(storage.rename("b.json", name));
    }
    EXPECT_EQ(slurp(root / "outside.json"), "outside");
    EXPECT_TRUE(entries().empty());
}

TEST_F(Folder, FollowsNoLink) {
    platform::FileStorage storage(docs);
    put(root / "outside.json", "outside");
    fs::create_symlink(root / "outside.json", docs / "global.json");

    EXPECT_EQ(storage.read("global.json").status, ReadStatus::failed);
    EXPECT_FALSE(storage.write("global.json", "inside"));
    EXPECT_FALSE(storage.rename("global.json", "otro.json"));
    EXPECT_TRUE(storage.list().empty());
    EXPECT_EQ(slurp(root / "outside.json"), "outside");
    EXPECT_TRUE(fs::is_symlink(docs / "global.json"));
}

// Opening a FIFO for reading normally waits for a writer, and there is none here, so the read has
// to give up without waiting.
TEST_F(Folder, ReadingAFolderOrFifoFailsAtOnce) {
    platform::FileStorage storage(docs);
    fs::create_directory(docs / "carpeta");
    ASSERT_EQ(::mkfifo((docs / "cola").c_str(), 0600), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(storage.read("carpeta").status, ReadStatus::failed);
    EXPECT_EQ(storage.read("cola").status, ReadStatus::failed);
    EXPECT_FALSE(storage.write("carpeta", "x"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(storage.list().empty());
}

// Unlike a link, a folder or FIFO may be renamed. It has to go first, because a file can't be
// renamed over a folder; the inner folder shows that the contents move along.
TEST_F(Folder, AFolderOrFifoInAFilesPlaceIsMovedAsideAndTheNameWritesAgain) {
    platform::FileStorage storage(docs);
    fs::create_directories(docs / "global.json" / "inner");
    ASSERT_EQ(::mkfifo((docs / "cmglobal.json").c_str(), 0600), 0);
    for (std::string name : {"global.json", "cmglobal.json"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(storage.rename(name, name + ".damaged"));
        EXPECT_TRUE(storage.write(name, "{}"));
        EXPECT_EQ(storage.read(name).content, "{}");
    }
    EXPECT_TRUE(fs::is_directory(docs / "global.json.damaged" / "inner"));
}

TEST_F(Folder, TheDeviceIdentifierIsMadeOnceAndKept) {
    fs::path file = root / "device-id";
    std::string first = platform::keepDeviceId(file);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(platform::keepDeviceId(file), first);
    EXPECT_NE(platform::randomDeviceId(), first);
}

TEST_F(Folder, AnIdentifierThatCannotBeReadStopsTheGameAndIsNotReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"damaged", [](const fs::path& p) { put(p, "not an identifier"); }},
        {"a link",
         [this](const fs::path& p) {
             // The target holds 32 valid hex digits, so only the link itself can be the reason for
             // refusing it.
             put(root / "elsewhere", "0123456789abcdef0123456789abcdef");
             fs::create_symlink(root / "elsewhere", p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = root / (std::string("id-") + c.what);
        c.make(file);
        // symlink_status looks at the link and not at its target, so replacing the link with a
        // regular file would be noticed.
        auto before = fs::symlink_status(file).type();
        // Only a regular file is read; for the folder and the link the content stays empty, and
        // comparing the type alone decides.
        std::string content = fs::is_regular_file(fs::symlink_status(file)) ? slurp(file) : "";
        EXPECT_THROW(platform::keepDeviceId(file), platform::Error);
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        if (!content.empty()) {
            EXPECT_EQ(slurp(file), content);
        }
    }
}

} // namespace
