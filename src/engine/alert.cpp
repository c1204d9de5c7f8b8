/*
 * Shows modal alerts one at a time, drawn on the stage's alert layer above a dimming cover. New
 * alerts join a queue, and the front entry stays in it while its view is up; alertView being set
 * is what marks an alert as showing. A button release or the back key leads to answerAlert, which
 * drops the entry and its view, runs the callback and then opens the next one.
 */
#include "engine/stage_impl.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Color lime{166, 209, 32, 255};
constexpr Color panelColor{28, 30, 34, 255};
constexpr Color buttonColor{52, 56, 62, 255};
constexpr Color buttonPressedColor{90, 110, 40, 255};
constexpr float panelWidth = 300;
constexpr float padding = 16;
constexpr float buttonHeight = 30;
constexpr float buttonGap = 8;

} // namespace

void Stage::showAlert(const std::string& title, const std::string& message,
                      std::vector<std::string> buttons, std::function<void(int choice)> onChoice) {
    // Labels beyond the third are dropped from the end, so choices above 3 are never reported.
    if (buttons.size() > 3) {
        buttons.resize(3);
    }
    impl_->alerts.push_back({title, message, std::move(buttons), std::move(onChoice)});
    if (!impl_->alertView) {
        openNextAlert();
    }
}

bool Stage::alertShowing() const {
    return impl_->alertView != nullptr;
}

void Stage::openNextAlert() {
    // The first test also covers a callback that calls showAlert: that call has already opened a
    // view when answerAlert gets here.
    if (impl_->alertView || impl_->alerts.empty()) {
        return;
    }
    const Impl::Alert& alert = impl_->alerts.front();
    auto view = display.newGroup(alertLayer_.get());
    view->name = "alert";
    impl_->alertView = view;

    // Everything behind the alert is dimmed and out of reach.
    auto cover = display.newRect(view.get(), screen_.left() + screen_.actualWidth / 2,
                                 screen_.top() + screen_.actualHeight / 2, screen_.actualWidth + 20,
                                 screen_.actualHeight + 20);
    cover->color = Color{0, 0, 0, 255};
    cover->alpha = 0.6f;
    cover->onTouch = [](const TouchEvent&) { return true; };
    cover->onTap = [](const TapEvent&) { return true; };

    const float inner = panelWidth - 2 * padding;
    TextOptions titleOptions;
    titleOptions.text = alert.title;
    titleOptions.fontSize = 18;
    titleOptions.width = inner;
    titleOptions.align = TextAlign::center;
    // Both texts are made without a parent so that their heights can be measured before the panel
    // is sized. They are inserted after the panel, which puts them in front of it.
    auto titleText = display.newText(nullptr, titleOptions);
    TextOptions messageOptions;
    messageOptions.text = alert.message;
    messageOptions.font = "LondonBetween";
    messageOptions.fontSize = 13;
    messageOptions.width = inner;
    messageOptions.align = TextAlign::center;
    messageOptions.color = Color{225, 225, 225, 255};
    auto messageText = display.newText(nullptr, messageOptions);

    const float titleGap = alert.title.empty() || alert.message.empty() ? 0 : 8;
    const float height = padding + titleText->height + titleGap + messageText->height + padding +
                         buttonHeight + padding;
    const float cx = screen_.centerX();
    const float top = screen_.centerY() - height / 2;
    auto panel = display.newRoundedRect(view.get(), cx, screen_.centerY(), panelWidth, height, 10);
    panel->color = panelColor;
    panel->strokeColor = lime;
    panel->strokeWidth = 2;
    panel->onTouch = [](const TouchEvent&) { return true; };

    titleText->setAnchor(0.5f, 0);
    titleText->x = cx;
    titleText->y = top + padding;
    view->insert(titleText);
    messageText->setAnchor(0.5f, 0);
    messageText->x = cx;
    messageText->y = titleText->y + titleText->height + titleGap;
    view->insert(messageText);

    std::vector<std::string> labels = alert.buttons;
    if (labels.empty()) {
        // An alert must be answerable without a back key.
        labels.push_back(language_ == "es" ? "Aceptar" : "OK");
    }
    const auto n = static_cast<float>(labels.size());
    // The inner width is 300 - 2 * 16 = 268. One button takes all of it, two take 130 each and
    // three take 84, with centres at cx - 92, cx and cx + 92.
    const float width = (inner - (n - 1) * buttonGap) / n;
    const float buttonY = top + height - padding - buttonHeight / 2;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float bx = cx - inner / 2 + width / 2 + static_cast<float>(i) * (width + buttonGap);
        auto face = display.newRoundedRect(view.get(), bx, buttonY, width, buttonHeight, 6);
        face->color = buttonColor;
        face->strokeColor = lime;
        face->strokeWidth = 1.5f;
        TextOptions labelOptions;
        labelOptions.text = labels[i];
        labelOptions.x = bx;
        labelOptions.y = buttonY;
        labelOptions.align = TextAlign::center;
        display.newText(view.get(), labelOptions);
        // Choices count from 1, because 0 is what the back key reports.
        const int choice = static_cast<int>(i) + 1;
        // The handler is stored in the shape itself, so capturing the shared pointer would make
        // the shape keep itself alive.
        Shape* raw = face.get();
        face->onTouch = [this, raw, choice](const TouchEvent& e) {
            const bool inside = raw->localBounds().contains(raw->contentToLocal({e.x, e.y}));
            switch (e.phase) {
            case TouchPhase::began:
                setFocus(raw);
                raw->color = buttonPressedColor;
                break;
            case TouchPhase::moved:
                raw->color = inside ? buttonPressedColor : buttonColor;
                break;
            case TouchPhase::ended:
                raw->color = buttonColor;
                // Focus is released before answerAlert removes the view that holds this shape, and
                // raw is not used after that call. A release outside the button leaves the alert
                // open.
                setFocus(nullptr);
                if (inside) {
                    answerAlert(choice);
                }
                break;
            case TouchPhase::cancelled:
                raw->color = buttonColor;
                setFocus(nullptr);
                break;
            }
            return true;
        };
    }
}

void Stage::answerAlert(int choice) {
    if (!impl_->alertView) {
        return;
    }
    // The entry is moved out and its view cleared before the callback runs, so the callback may
    // call showAlert. If B is waiting and the callback adds C, B opens at once and C waits behind
    // it.
    Impl::Alert alert = std::move(impl_->alerts.front());
    impl_->alerts.pop_front();
    impl_->alertView->removeSelf();
    impl_->alertView.reset();
    if (alert.onChoice) {
        guarded([&] { alert.onChoice(choice); });
    }
    openNextAlert();
}

bool Stage::alertTakesKey(const KeyEvent& event) {
    if (!alertShowing()) {
        return false;
    }
    // The back key answers on release, so that its release does not reach the game as well.
    if (event.key == Key::back && event.phase == KeyPhase::up) {
        answerAlert(0);
    }
    // Every key is taken while an alert shows, including the press of the back key.
    return true;
}

} // namespace engine
