#pragma once

#include "engine/scenes.h"
#include "shell/shell.h"

namespace quenbrill {

// The first screen of every run: the maker's logo and a loading text while the start-up loading
// runs, then the home screen.
class EscenaSplash : public engine::Scene {
public:
    EscenaSplash(Shell& shell, GanchosDeCarga ganchos)
        : shell_(shell), ganchos_(std::move(ganchos)) {}

    void create(const engine::SceneParams& parametros) override;
    void enter() override;

private:
    Shell& shell_;
    GanchosDeCarga ganchos_;
};

} // namespace quenbrill
