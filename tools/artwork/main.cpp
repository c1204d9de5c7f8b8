/*
 * Turns the command line into either one cast picture or the full set of pictures below a
 * directory. For the full set, the catalogue is completed on the main thread before the workers
 * start, and they then only read it. Errors travel as exceptions to main, which maps them to exit
 * code 1; wrong usage gives 2.
 */
#include "output.h"
#include "picture.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

// quenbrill-artwork OUTDIR        writes every picture of the game below OUTDIR/images/
// quenbrill-artwork --cast FILE   writes a picture of the whole cast
namespace quenbrill::artwork {

void writeCast(const std::filesystem::path& file);

namespace {

Catalogue everything() {
    Catalogue out;
    addDefenderSheets(out);
    addVirusSheets(out);
    addBossSheets(out);
    addAtlas(out);
    addInterface(out);
    addBackgrounds(out);
    return out;
}

// Pictures are independent, so they are drawn on all cores; each file is written by one thread.
void renderAll(const Catalogue& catalogue, const std::filesystem::path& root) {
    const auto& list = catalogue.pictures();
    // Shared by the workers: the atomic increment gives each index to exactly one of them.
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    auto work = [&] {
        for (std::size_t i = next++; i < list.size(); i = next++) {
            try {
                render(list[i], root);
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the process, so the message is kept
                // here. Only the first is stored, and the remaining pictures are still drawn.
                const std::lock_guard lock(failureLock);
                if (failure.empty()) {
                    failure = e.what();
                }
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; one worker is then started.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) {
        threads.emplace_back(work);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // After the joins no worker can touch the message, so it is read without the lock.
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
}

} // namespace

} // namespace quenbrill::artwork

int main(int argc, char** argv) {
    using namespace quenbrill::artwork;
    try {
        if (argc == 3 && std::string(argv[1]) == "--cast") {
            writeCast(argv[2]);
            return 0;
        }
        if (argc != 2 || std::string(argv[1]).starts_with("-")) {
            std::fprintf(stderr, "usage: quenbrill-artwork OUTDIR | --cast FILE.png\n");
            return 2;
        }
        renderAll(everything(), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quenbrill-artwork: %s\n", e.what());
        return 1;
    }
}
