/*
 * Feeds hand-built SDL events to an InputTranslator and compares what reaches its sink with a
 * table of expected words. Small builder functions make the events, a row of the table pairs a
 * sequence of them with its result, and one parameterised test body plays the row. Each row gets
 * its own translator and recorder, so a press or a suspend can't leak into the next one. Within a
 * row the order matters, because the answer to an event depends on those before it.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches the game, one short word per event.
class Record : public platform::InputSink {
public:
    // The phase's numeric value picks the word, so the names must stay in the order of the
    // enumerators. Coordinates lose their fraction by truncation: 47.9 would be written as 47.
    void touch(engine::TouchPhase phase, engine::Point p) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " +
                         std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
    // The key itself is not written down. A letter key that got through would still show up, as an
    // extra "back" entry that breaks the comparison.
    void key(engine::Key, engine::KeyPhase phase) override {
        events.push_back(phase == engine::KeyPhase::down ? "back down" : "back up");
    }
    void system(engine::SystemEvent e) override {
        events.push_back(e == engine::SystemEvent::suspend ? "suspend" : "resume");
    }
    void quit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button mask in motion.state stays 0 even for a drag. The same event must give "moved" after
// a press and nothing without one, so the translator has to remember the press.
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Positions are fractions of the window, unlike the pixels of the mouse events. The default device
// only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL makes from the mouse.
SDL_Event finger(Uint32 type, float fx, float fy, SDL_FingerID id = 1, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

// Scancode and keysym are both filled in so that they agree, whichever one is looked at. A nonzero
// repeat marks the presses sent while a key is held.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// The name becomes part of the test's name, so googletest needs it unique and made of letters,
// digits or underscores.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

class InputCases : public ::testing::TestWithParam<Case> {};

TEST_P(InputCases, ReachTheGameAsExpected) {
    Record record;
    // A 960 x 640 window showing the 480 x 320 content: fractions map straight onto it.
    platform::InputTranslator input(record, [](float fx, float fy) {
        return engine::Point{fx * 480, fy * 320};
    });
    // Mouse positions are in window pixels but the mapping takes fractions, so the size has to be
    // known before the first event: x 200 of 960 becomes 100 of 480, and y 100 of 640 becomes 50
    // of 320.
    input.setWindowSize(960, 640);
    for (const auto& e : GetParam().events) {
        input.handle(e);
    }
    EXPECT_EQ(record.events, GetParam().expected);
}

const Uint32 touchMouse = SDL_TOUCH_MOUSEID;

// Two rules run through the rows. One touch is held at a time: finger 2 counts only when it goes
// down again after finger 1 has lifted. Suspending is a state: several reasons in a row give one
// "suspend", and a held touch is cancelled at its last position before it, so the later release
// gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Platform, InputCases,
    ::testing::Values(
        Case{"MouseDragIsOneTouch",
             {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100), mouseMove(300, 100),
              mouseButton(SDL_MOUSEBUTTONUP, 400, 200)},
             {"began 100,50", "moved 150,50", "ended 200,100"}},
        Case{"MotionWithoutAButtonIsNoTouch", {mouseMove(300, 100)}, {}},
        Case{"OtherButtonsAreNoTouch",
             {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
              mouseButton(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT)},
             {}},
        // SDL sends the mouse copy of a touch just before the touch itself.
        Case{"AFingerWithItsMouseCopyCountsOnce",
             {mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320, touchMouse),
              finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouseMove(240, 320, touchMouse),
              finger(SDL_FINGERMOTION, 0.25f, 0.5f),
              mouseButton(SDL_MOUSEBUTTONUP, 240, 320, touchMouse),
              finger(SDL_FINGERUP, 0.25f, 0.5f)},
             {"began 240,160", "moved 120,160", "ended 120,160"}},
        Case{"TheMouseWithItsTouchCopyCountsOnce",
             {mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320),
              finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
              finger(SDL_FINGERUP, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
              mouseButton(SDL_MOUSEBUTTONUP, 480, 320)},
             {"began 240,160", "ended 240,160"}},
        Case{"ASecondFingerIsIgnored",
             {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
              finger(SDL_FINGERUP, 0.1f, 0.1f, 2), finger(SDL_FINGERUP, 0.5f, 0.5f, 1),
              finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2)},
             {"began 240,160", "ended 240,160", "began 48,32"}},
        Case{"EscapeIsTheBackKeyAndRepeatsAreNot",
             {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
              keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1),
              keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A),
              keyEvent(SDL_KEYUP, SDL_SCANCODE_A)},
             {"back down", "back up"}},
        Case{"TheSystemBackButtonIsTheBackKey",
             {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
              keyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK)},
             {"back down", "back up"}},
        Case{"AReleaseWithoutItsPressIsIgnored", {keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)}, {}},
        Case{"MinimisingAndLosingFocusSuspendOnce",
             {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
              windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_RESTORED),
              windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), windowEvent(SDL_WINDOWEVENT_SHOWN)},
             {"suspend", "resume"}},
        Case{"GoingToTheBackgroundSuspends",
             {SDL_Event{SDL_APP_WILLENTERBACKGROUND}, SDL_Event{SDL_APP_DIDENTERBACKGROUND},
              SDL_Event{SDL_APP_DIDENTERFOREGROUND}},
             {"suspend", "resume"}},
        Case{"ASuspendCancelsTheTouchHeld",
             {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
              mouseButton(SDL_MOUSEBUTTONUP, 200, 100)},
             {"began 100,50", "cancelled 100,50", "suspend"}},
        Case{"ClosingTheWindowQuits", {SDL_Event{SDL_QUIT}}, {"quit"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
