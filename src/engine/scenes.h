#pragma once

#include "engine/display.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Stage;

// Named values handed to a scene when it is opened.
class SceneParams {
public:
    SceneParams() = default;
    SceneParams(std::initializer_list<std::pair<const std::string, std::string>> values)
        : values_(values) {}
    std::string get(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string{} : it->second;
    }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    bool flag(const std::string& key) const { return get(key) == "true"; }
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }

private:
    std::map<std::string, std::string> values_;
};

// A screen. Its four phases: create (build the view, read the parameters), enter (after the
// transition), exit (before it leaves) and destroy. A scene is a Scope: what it registers with
// itself is cancelled when it is destroyed, and its view is removed then too.
class Scene : public Scope {
public:
    virtual ~Scene() = default;
    virtual void create(const SceneParams& params) { (void)params; }
    virtual void enter() {}
    virtual void exit() {}
    virtual void destroy() {}

    Group& view() { return *view_; }
    const GroupPtr& viewPtr() const { return view_; }
    const std::string& name() const { return name_; }

private:
    friend class Scenes;
    GroupPtr view_;
    std::string name_;
};

enum class Transition { none, fade, crossFade };

// Scenes by name. A change runs: old exit, new create, the transition, new enter, old destroy.
// Touches are swallowed during a transition. A change asked for during one waits for its end (the
// latest wins); a change to the scene then on show is dropped. Every visit builds a scene anew.
class Scenes {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    explicit Scenes(Stage& stage) : stage_(stage) {}
    void add(const std::string& name, Factory factory);
    bool exists(const std::string& name) const { return factories_.count(name) != 0; }

    void gotoScene(const std::string& name, Transition effect = Transition::fade,
                   double timeMs = 200, SceneParams params = {});
    // Discards every scene but the one on show (none are kept once left, so this only drops a
    // pending change's leftovers).
    void removeOthers();

    Scene* current() const { return current_.get(); }
    std::string currentName() const { return current_ ? current_->name() : std::string{}; }
    bool inTransition() const { return transitioning_; }

    // Called by the stage once a frame.
    void update();
    // Drops every scene without running its phases; the stage calls it when it closes.
    void shutdown();

private:
    Stage& stage_;
    std::map<std::string, Factory> factories_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> leaving_;
    bool transitioning_ = false;
    struct Pending {
        std::string name;
        Transition effect;
        double timeMs;
        SceneParams params;
    };
    std::unique_ptr<Pending> pending_;
    Scope transitionScope_;
    bool busy_ = false; // inside a scene's phase: a change asked for now waits
    Transition effect_ = Transition::none;
    double transitionStart_ = 0, transitionTime_ = 0;
    void start(Pending change);
    void finish();
    void showTransition(double progress);
};

} // namespace engine
