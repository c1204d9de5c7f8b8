#pragma once

#include <functional>
#include <string>

namespace playtest {

// While it lives, a run that the sanitizers or a fatal signal stop still says where it stood, so
// that it can be replayed: `say` gives that line. Only one is in force at a time.
class LastWords {
public:
    explicit LastWords(std::function<std::string()> say);
    ~LastWords();
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

    void speak() const;

private:
    std::function<std::string()> say_;
    LastWords* previous_;
};

} // namespace playtest
