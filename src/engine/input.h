#pragma once

#include "engine/core.h"

namespace engine {

class Node;

enum class TouchPhase { began, moved, ended, cancelled };

// One touch event. Points are content units of the 480 x 320 area (outside it in the bars).
struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    float x = 0, y = 0;           // current point
    float xStart = 0, yStart = 0; // where the touch began
    Node* target = nullptr;       // the object whose handler receives it; null for global handlers
    int id = 0;                   // one number per touch, counting from 1
};

// A touch that began and ended at nearly the same place within a short time.
struct TapEvent {
    float x = 0, y = 0;
    Node* target = nullptr;
    int numTaps = 1;
};

enum class Key { back, other };
enum class KeyPhase { down, up };

struct KeyEvent {
    Key key = Key::back;
    KeyPhase phase = KeyPhase::up;
};

enum class SystemEvent { suspend, resume, exit };

} // namespace engine
