#pragma once

#include "engine/display.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "engine/services.h"
#include "engine/timers.h"
#include "engine/tweens.h"
#include "engine/widgets.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {

// The screen's shape in content units. The content area is 480 x 320; the visible area around it
// (at most 570 x 360) is fixed at start from the window's shape, centred on the content.
struct ScreenMetrics {
    float contentWidth = 480, contentHeight = 320;
    float actualWidth = 480, actualHeight = 320; // the visible area
    float originX = 0, originY = 0; // content coordinates of the visible area's top-left corner
    float contentScale = 1;         // device pixels per content unit
    // The letterbox margin: how far the top of the screen lies above the content area.
    float margin() const { return -originY; }
    float left() const { return originX; }
    float top() const { return originY; }
    float right() const { return originX + actualWidth; }
    float bottom() const { return originY + actualHeight; }
    float centerX() const { return contentWidth / 2; }
    float centerY() const { return contentHeight / 2; }
};

struct TextOptions {
    std::string text{};
    float x = 0, y = 0;
    std::string font = "Ubahn";
    float fontSize = 14;
    float width = 0; // above 0: wraps at this width
    TextAlign align = TextAlign::left;
    Color color{255, 255, 255, 255};
};

class Stage;

// Makes display objects. Each maker puts the new object into `parent` when given one.
class Display {
public:
    explicit Display(Stage& stage) : stage_(stage) {}

    GroupPtr newGroup(Group* parent = nullptr);
    ShapePtr newRect(Group* parent, float x, float y, float width, float height);
    ShapePtr newRoundedRect(Group* parent, float x, float y, float width, float height,
                            float radius);
    LinePtr newLine(Group* parent, float x1, float y1, float x2, float y2);
    // A whole picture at its own size; a missing picture is reported and gives an empty image.
    ImagePtr newImage(Group* parent, const std::string& path);
    ImagePtr newImageRect(Group* parent, const std::string& path, float width, float height);
    // A frame of a sheet at its full (untrimmed) size, or stretched to width x height.
    ImagePtr newImage(Group* parent, const SheetPtr& sheet, int frame);
    ImagePtr newImageRect(Group* parent, const SheetPtr& sheet, int frame, float width,
                          float height);
    SpritePtr newSprite(Group* parent, const SheetPtr& sheet, std::vector<Sequence> sequences);
    TextPtr newText(Group* parent, const TextOptions& options);
    TextPtr newEmbossedText(Group* parent, const TextOptions& options);
    ButtonPtr newButton(Group* parent, ButtonOptions options);
    ScrollViewPtr newScrollView(Group* parent, ScrollViewOptions options);

    // The picture's 1x size, if there is one.
    std::optional<Size> imageSize(const std::string& path);
    // Tells the platform that a picture will be drawn, so that it is ready by then; a sheet's is
    // kept ready while the sheet lives. Every maker of a picture does so by itself; a screen that
    // knows well ahead what it will show says it here.
    void prepare(const std::string& path);
    void prepare(const SheetPtr& sheet);

private:
    Stage& stage_;
};

struct AlertButton {
    std::string label{};
};

// Runs one game: the display tree, the clock, timers, tweens, listeners, input and scenes. One
// frame, given the time: input, timers, tweens, per-frame handlers in order of registration, then
// sprite events. The platform draws the tree afterwards. Nothing here is global, so two stages can
// share a process.
class Stage {
public:
    Stage(Services services, ScreenMetrics screen, std::uint64_t seed = 1);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Display display;
    Scenes scenes;
    Random random;

    Services& services() { return services_; }
    Audio& audio() { return services_.audio; }
    Storage& storage() { return services_.storage; }
    System& system() { return services_.system; }
    TextMeasurer& textMeasurer() { return services_.text; }

    const ScreenMetrics& screen() const { return screen_; }

    // The layers, back to front: scenes' views, the game's overlay (input covers, adverts), and the
    // engine's own alert layer.
    Group& sceneLayer() { return *sceneLayer_; }
    Group& overlay() { return *overlay_; }
    Group& alertLayer() { return *alertLayer_; }
    const GroupPtr& root() const { return root_; }

    // The game clock in ms: the time given to the frame being run.
    double now() const { return now_; }
    long long frameCount() const { return frameCount_; }
    // Runs one frame at time `nowMs` (never earlier than the last): input, timers, tweens, the
    // per-frame handlers, then the sprites. A sprite's events thus come between two passes of the
    // handlers, so that an animation ending in this frame is seen by the handlers of the next.
    void frame(double nowMs);

    // Input from the platform, queued and handled at the start of the next frame.
    void touch(TouchPhase phase, float x, float y);
    void key(Key key, KeyPhase phase);
    void system(SystemEvent event);

    // A one-shot (iterations 1) or repeating timer (iterations 0: until cancelled) owned by
    // `owner`. A repeating timer keeps its phase, fires at most once a frame and does not catch
    // up after a stall.
    TimerHandle timer(const Scope& owner, double delayMs, int iterations,
                      std::function<void()> onFire);
    // Moves the target's properties to `to` over `timeMs`. The tween belongs to the target.
    TweenHandle tween(const NodePtr& target, double timeMs, TweenProps to,
                      TweenOptions options = {});
    // Sets the properties to `from` at once and moves them back to their present values.
    TweenHandle tweenFrom(const NodePtr& target, double timeMs, TweenProps from,
                          TweenOptions options = {});
    // Cancels every tween of the target.
    void cancelTweens(const Node& target);

    ListenerHandle onFrame(const Scope& owner, std::function<void()> handler);
    // Global touch handlers get every touch event that no on-screen object consumed.
    ListenerHandle onTouch(const Scope& owner, std::function<bool(const TouchEvent&)> handler);
    ListenerHandle onKey(const Scope& owner, std::function<bool(const KeyEvent&)> handler);
    ListenerHandle onSystem(const Scope& owner, std::function<void(SystemEvent)> handler);

    // Sends the rest of the current touch to this node only (null ends that).
    void setFocus(Node* node);
    Node* focus() const;
    // The current touch will end in no tap (a scroll view calls it once a drag has begun).
    void cancelTap();

    // A failure thrown by one callback abandons that callback only and comes here.
    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }
    void reportFailure(const std::string& message);
    // Runs fn, sending anything it throws to the failure handler. False when it threw.
    bool guarded(const std::function<void()>& fn);
    int failures() const { return failures_; }

    // Things worth knowing that are no failure, such as a picture that is not there.
    void setWarningHandler(FailureHandler handler) { warningHandler_ = std::move(handler); }
    void warn(const std::string& message);
    int warnings() const { return warnings_; }

    // A modal alert drawn above everything. It does not block the loop and takes all input until
    // answered; the back key dismisses it without a button (choice 0). Buttons count from 1.
    void showAlert(const std::string& title, const std::string& message,
                   std::vector<std::string> buttons, std::function<void(int choice)> onChoice);
    bool alertShowing() const;
    // The language of the platform's own words, such as an alert's default button: "es" speaks
    // Spanish, any other code English.
    void setLanguage(std::string code) { language_ = std::move(code); }

private:
    struct Impl;
    void handleInput();
    void dispatchTouch(TouchPhase phase, float x, float y);
    bool deliverTouch(const NodePtr& node, TouchEvent event);
    void dispatchTap(float x, float y);
    void dispatchKey(const KeyEvent& event);
    void runTimers();
    void runTweens();
    void runSprites();
    void runFrameListeners();
    bool alertTakesKey(const KeyEvent& event);
    void openNextAlert();
    void answerAlert(int choice);
    std::unique_ptr<Impl> impl_;
    Services services_;
    ScreenMetrics screen_;
    GroupPtr root_, sceneLayer_, overlay_, alertLayer_;
    double now_ = 0;
    long long frameCount_ = 0;
    std::string language_ = "en";
    int failures_ = 0;
    int warnings_ = 0;
    FailureHandler failureHandler_;
    FailureHandler warningHandler_;
    friend class Scenes;
    friend class TweenHandle;
};

} // namespace engine
