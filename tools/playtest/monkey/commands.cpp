/*
 * Offers the monkey, mutants and bench subcommands on the command line and starts the one that was
 * chosen. The constructor ties each option to a member, parsing fills those members, and run()
 * then reads them, so it must come after the parse and the object must stay in place until then.
 */
#include "monkey/commands.h"

#include "monkey/monkey.h"

namespace playtest {

ToolCommands::ToolCommands(CLI::App& cli) {
    monkey_ = cli.add_subcommand("monkey", "Random touches, keys, stalls and restarts; fails on "
                                           "a failure, a lost save or a screen with no way home");
    // The parser keeps a reference to the member, and capture_default_str() copies its present
    // value into the help, so the header's 100000 is both the default and what the help shows.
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

    bench_ = cli.add_subcommand("bench", "Time the battle's update with 100 to 800 units, and "
                                         "crowds drawn in a real window against a bare loop");
    bench_->add_option("--frames", benchOptions_.frames, "Frames timed for each figure")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    bench_->add_option("--level", benchOptions_.level, "The level the battle is fought on")
        ->capture_default_str();
    bench_->add_flag("--no-draw", noDraw_, "Time the update only, without a window");
    bench_->add_option("--shots", benchOptions_.shots,
                       "A folder for a screenshot of each crowd drawn in the window");
    bench_->add_flag("--points", benchOptions_.points,
                     "Print where the way from home into a battle and back lies, in pixels");
    bench_->fallthrough();
}

std::optional<int> ToolCommands::run(const DriverOptions& options) {
    if (monkey_->parsed()) {
        return monkey(options, frames_, trace_);
    }
    if (bench_->parsed()) {
        BenchOptions b = benchOptions_;
        // The flag is stated in the negative, so it is turned round here, on a copy that leaves
        // the parsed options alone.
        b.draw = !noDraw_;
        return bench(options, b);
    }
    if (mutants_->parsed()) {
        return mutants(options, count_, first_);
    }
    // Empty means that none of these commands was chosen, which differs from an exit code of 0.
    return std::nullopt;
}

} // namespace playtest
