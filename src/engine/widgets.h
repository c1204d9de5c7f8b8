#pragma once

#include "engine/display.h"
#include "engine/tweens.h"

#include <functional>
#include <string>

namespace engine {

class Stage;

struct ButtonOptions {
    std::string defaultFile{}; // picture at rest
    std::string overFile{};    // picture while pressed
    float width = 0, height = 0;
    std::string label{};
    std::string font = "Ubahn";
    float fontSize = 14;
    Color labelColor{255, 255, 255, 255};
    Color labelColorOver{220, 220, 220, 255};
    float labelYOffset = 0;
    bool embossedLabel = false;
    // Runs when a touch that began on the button is released inside it.
    std::function<void()> onRelease{};
    // Sees every phase of the button's touches, before onRelease.
    std::function<void(const TouchEvent&)> onEvent{};
};

// A push button: shows its pressed picture while held, keeps the touch that began on it, and fires
// only when released inside. A disabled button shows its rest picture, fires nothing and lets
// touches pass. Its origin is its centre: the pictures and the label are centred on it. Either
// picture may be missing; the size given (else the picture's own) is the button's touch area.
class Button : public Group {
public:
    Button(Stage& stage, ButtonOptions options);
    // The pictures' and label's box, whichever picture is on show.
    Bounds localBounds() const override;
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setLabel(const std::string& label);
    const std::string& label() const;
    bool pressed() const { return pressed_; }
    const ButtonOptions& options() const { return options_; }
    Text* labelText() const { return label_.get(); }

private:
    bool handle(const TouchEvent& event);
    void showPressed(bool pressed);
    Stage& stage_;
    ButtonOptions options_;
    ImagePtr rest_, over_;
    TextPtr label_;
    bool enabled_ = true;
    bool pressed_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

enum class ScrollPhase { began, moved, ended };

struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::moved;
    float x = 0, y = 0; // content position (0, 0 at rest; negative when scrolled right or down)
    // The touch that moves the view: its current point and where it began, in content units.
    float touchX = 0, touchY = 0;
    float touchXStart = 0, touchYStart = 0;
};

struct ScrollViewOptions {
    float left = 0, top = 0;     // the view's top-left corner in its parent
    float width = 0, height = 0; // the visible window; nothing outside it is drawn or touched
    float scrollWidth = 0, scrollHeight = 0; // content size; 0 takes the content's own bounds
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool hideScrollBar = true;
    bool momentum = true; // false: the content stops where the finger leaves it
    std::optional<Color> background{};
    std::function<void(const ScrollEvent&)> listener{};
};

// A window onto a larger content group that follows a drag along its free directions, with a
// little momentum, and stops at its ends. A drag inside it is no tap and releases no button.
class ScrollView : public Group {
public:
    ScrollView(Stage& stage, ScrollViewOptions options);
    Group& content() { return *content_; }
    const GroupPtr& contentPtr() const { return content_; }
    Point contentPosition() const;
    // Moves the content to (x, y) (content position, as in ScrollEvent) over `timeMs`.
    void scrollToPosition(float px, float py, double timeMs = 0,
                          std::function<void()> onComplete = {});
    const ScrollViewOptions& options() const { return options_; }
    bool dragging() const { return dragging_; }
    // The visible window, in the view's own frame (its origin is the window's top-left corner).
    Bounds localBounds() const override;
    // Takes over a touch that began on something inside and has now moved far enough to be a
    // drag; the stage calls it after telling that object the touch was cancelled.
    void takeOver(const TouchEvent& event);

private:
    bool handle(const TouchEvent& event);
    void follow(const TouchEvent& event);
    void notify(ScrollPhase phase, const TouchEvent& event);
    Size contentSize() const;
    Point clamped(Point position) const;
    void updateScrollBar();
    void clampAndPlace();
    Stage& stage_;
    ScrollViewOptions options_;
    GroupPtr content_;
    ShapePtr scrollBar_;
    bool dragging_ = false;
    bool tracking_ = false;
    Point grab_{};
    Point startPos_{};
    float velocityX_ = 0, velocityY_ = 0; // content units per ms
    Point lastPoint_{};
    double lastTime_ = 0;
    TweenHandle glide_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace engine
