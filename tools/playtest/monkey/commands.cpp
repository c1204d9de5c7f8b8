#include "monkey/commands.h"

#include "monkey/monkey.h"

namespace playtest {

ToolCommands::ToolCommands(CLI::App& cli) {
    monkey_ = cli.add_subcommand("monkey", "Random touches, keys, stalls and restarts; fails on "
                                           "a failure, a lost save or a screen with no way home");
    monkey_->add_option("--frames", frames_, "Frames to play, over every restart")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    monkey_->add_flag("--trace", trace_, "Write each action and where it was done to stderr");
    // The shared options may follow the command's name.
    monkey_->fallthrough();

    mutants_ = cli.add_subcommand("mutants", "Start the game on damaged save files; each must "
                                             "reach home, and its next save must load back");
    mutants_->add_option("--count", count_, "Damaged save sets to start on")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    mutants_->add_option("--first", first_, "Number of the first one (to start one again)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    mutants_->fallthrough();
}

std::optional<int> ToolCommands::run(const DriverOptions& options) {
    if (monkey_->parsed()) {
        return monkey(options, frames_, trace_);
    }
    if (mutants_->parsed()) {
        return mutants(options, count_, first_);
    }
    return std::nullopt;
}

} // namespace playtest
