#include "monkey/last_words.h"

#include <csignal>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define PLAYTEST_SANITIZED 1
#endif

namespace playtest {

namespace {

// The one place a dying process can find the run's position: a sanitizer report or a signal
// leaves no other way back into the run.
LastWords*& inForce() {
    static LastWords* words = nullptr;
    return words;
}

void speakNow() {
    if (LastWords* words = inForce()) {
        inForce() = nullptr; // once, even when speaking fails in its turn
        words->speak();
    }
}

[[maybe_unused]] void onSignal(int number) { // unused where the sanitizers take the signals
    speakNow();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

} // namespace

LastWords::LastWords(std::function<std::string()> say)
    : say_(std::move(say)), previous_(inForce()) {
    inForce() = this;
#ifdef PLAYTEST_SANITIZED
    // The sanitizers catch the fatal signals themselves, and call this before they end.
    __sanitizer_set_death_callback(speakNow);
#else
    for (int number : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(number, onSignal);
    }
#endif
}

LastWords::~LastWords() {
    inForce() = previous_;
}

void LastWords::speak() const {
    const std::string line = say_();
    std::fprintf(stderr, "playtest: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace playtest
