#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Colours are 0..255 per channel; a whole object's alpha is a float 0..1.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color&) const = default;
};

struct Point {
    float x = 0, y = 0;
};

struct Size {
    float width = 0, height = 0;
};

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool contains(Point p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
};

// A scope owns callbacks: timers, tweens, per-frame, touch, key and system listeners. When the
// scope is cleared or destroyed every callback registered with it is cancelled, so a callback can
// never outlive what it works on. Display objects are scopes of their own (cleared when removed);
// a battle, a screen or the run hold plain Scope members.
class Scope {
public:
    Scope() : token_(std::make_shared<char>(0)) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    virtual ~Scope() = default;

    // Cancels everything registered so far; the scope can be used again afterwards.
    void clear() { token_ = std::make_shared<char>(0); }

    // What registrations keep to know whether their owner is still alive.
    std::weak_ptr<char> token() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// Receives the text of a failure that a callback threw; play goes on.
using FailureHandler = std::function<void(const std::string& message)>;

} // namespace engine
