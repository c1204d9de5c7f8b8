#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure that stops the game before or while it starts, with a message of one line that
// names what is missing or wrong.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
