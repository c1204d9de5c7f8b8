/*
 * Filters SDL events down to one touch, one back key and paired suspend and resume calls on the
 * sink. The field source_ says who owns the current touch: a press is taken only when it is none,
 * and moves and releases count only from that owner. Going to the background cancels a held touch
 * and forgets a held back key, so neither carries over into the resumed game.
 */
#include "platform/input.h"

namespace platform {

namespace {

bool isBackKey(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
           key.keysym.scancode == SDL_SCANCODE_AC_BACK || key.keysym.sym == SDLK_AC_BACK;
}

} // namespace

// Mouse events come in window units and finger events as fractions already, so the mouse is
// divided down first: x 240 in a window 960 wide becomes 0.25. The setter keeps both sizes at 1 or
// more, so the division is defined.
engine::Point InputTranslator::mouse(int x, int y) const {
    return mapping_(static_cast<float>(x) / static_cast<float>(windowWidth_),
                    static_cast<float>(y) / static_cast<float>(windowHeight_));
}

// The caller has checked that no touch is held and has set lastPoint_, which a later cancel
// reports.
void InputTranslator::begin(Source source, SDL_FingerID finger, engine::Point at) {
    source_ = source;
    finger_ = finger;
    sink_.touch(engine::TouchPhase::began, at);
}

void InputTranslator::suspend() {
    // Minimising can bring several of the events that lead here; the first one counts and the rest
    // stop at this test.
    if (suspended_) {
        return;
    }
    suspended_ = true;
    // A touch held while the application goes away never sees its end.
    if (source_ != Source::none) {
        // Cleared before the sink is called, so touching() is already false if the sink asks.
        source_ = Source::none;
        sink_.touch(engine::TouchPhase::cancelled, lastPoint_);
    }
    // No key-up is sent for a held back key. Its later release finds backDown_ false and is
    // dropped.
    backDown_ = false;
    sink_.system(engine::SystemEvent::suspend);
}

void InputTranslator::resume() {
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    sink_.system(engine::SystemEvent::resume);
}

void InputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A left press while a finger is down is ignored, and its release is too, since source_ is
        // not the mouse.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            source_ != Source::none) {
            return;
        }
        lastPoint_ = mouse(event.button.x, event.button.y);
        begin(Source::mouse, 0, lastPoint_);
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::mouse) {
            return;
        }
        lastPoint_ = mouse(event.motion.x, event.motion.y);
        sink_.touch(engine::TouchPhase::moved, lastPoint_);
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            source_ != Source::mouse) {
            return;
        }
        source_ = Source::none;
        lastPoint_ = mouse(event.button.x, event.button.y);
        sink_.touch(engine::TouchPhase::ended, lastPoint_);
        return;
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::none) {
            return;
        }
        lastPoint_ = mapping_(event.tfinger.x, event.tfinger.y);
        begin(Source::finger, event.tfinger.fingerId, lastPoint_);
        return;
    case SDL_FINGERMOTION:
        // A second finger has another identifier, so its movement does not drag the first one's
        // touch.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::finger ||
            event.tfinger.fingerId != finger_) {
            return;
        }
        lastPoint_ = mapping_(event.tfinger.x, event.tfinger.y);
        sink_.touch(engine::TouchPhase::moved, lastPoint_);
        return;
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::finger ||
            event.tfinger.fingerId != finger_) {
            return;
        }
        source_ = Source::none;
        lastPoint_ = mapping_(event.tfinger.x, event.tfinger.y);
        sink_.touch(engine::TouchPhase::ended, lastPoint_);
        return;
    case SDL_KEYDOWN:
        if (!isBackKey(event.key)) {
            return;
        }
        // Holding the key repeats it; the game sees one press.
        if (!backDown_ && event.key.repeat == 0) {
            backDown_ = true;
            sink_.key(engine::Key::back, engine::KeyPhase::down);
        }
        return;
    case SDL_KEYUP:
        if (!isBackKey(event.key)) {
            return;
        }
        // A release without its press (held when the window came up) is nobody's.
        if (!backDown_) {
            return;
        }
        backDown_ = false;
        sink_.key(engine::Key::back, engine::KeyPhase::up);
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            suspend();
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            resume();
            return;
        default:
            return;
        }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        suspend();
        return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        resume();
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        sink_.quit();
        return;
    default:
        return;
    }
}

} // namespace platform
