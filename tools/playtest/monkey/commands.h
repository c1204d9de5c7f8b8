#pragma once

// The robustness and speed commands of the playtest tool: monkey, mutants and bench.

#include "bench/bench.h"
#include "driver/driver.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace playtest {

class ToolCommands {
public:
    explicit ToolCommands(CLI::App& cli);
    // The exit code of the command chosen, when it is one of these.
    std::optional<int> run(const DriverOptions& options);

private:
    CLI::App* monkey_ = nullptr;
    long long frames_ = 100'000;
    bool trace_ = false;
    CLI::App* mutants_ = nullptr;
    int count_ = 300;
    int first_ = 0;
    CLI::App* bench_ = nullptr;
    BenchOptions benchOptions_;
    bool noDraw_ = false;
};

} // namespace playtest
