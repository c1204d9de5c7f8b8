#include "performer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace quenbrill::soundtrack {

namespace {

struct Event {
    std::size_t frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

std::uint64_t hashText(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// Players lean on the strong beats: the first of the bar most, off-beats least.
int metricAccent(const Score& score, double beat) {
    auto on = [](double value, double step) {
        double rest = std::fmod(value, step);
        return rest < 1e-6 || step - rest < 1e-6;
    };
    if (on(beat, score.beatsPerBar)) {
        return 7;
    }
    if (on(beat, 1.0)) {
        return 2;
    }
    return on(beat, 0.5) ? -2 : -5;
}

using Settings = std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)>;
using Synth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

} // namespace

void prepareSynthesiser() {
    Settings settings(new_fluid_settings(), &delete_fluid_settings);
    Synth synth(new_fluid_synth(settings.get()), &delete_fluid_synth);
}

Audio perform(const Score& score, const std::string& soundFont) {
    Settings settings(new_fluid_settings(), &delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.35);
    fluid_settings_setint(settings.get(), "synth.polyphony", 512);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.8);
    Synth synth(new_fluid_synth(settings.get()), &delete_fluid_synth);
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("the sound font " + soundFont + " could not be loaded");
    }
    for (const Part& part : score.parts) {
        fluid_synth_bank_select(synth.get(), part.channel, static_cast<unsigned>(part.bank));
        fluid_synth_program_change(synth.get(), part.channel, part.program);
        fluid_synth_cc(synth.get(), part.channel, 7, part.volume);
        fluid_synth_cc(synth.get(), part.channel, 10, part.pan);
        fluid_synth_cc(synth.get(), part.channel, 91, part.reverb);
        fluid_synth_cc(synth.get(), part.channel, 93, part.chorus);
    }

    const double framesPerBeat = score.secondsPerBeat() * sampleRate;
    const auto loopFrames =
        static_cast<std::size_t>(std::llround(score.totalBeats * framesPerBeat));
    const int copies = score.loops ? 2 : 1;
    const std::size_t lead = sampleRate / 50; // silence for the synthesiser to settle in
    std::vector<Event> events;
    // A little looseness in time and touch; the same for every copy so that the
    // ring-out laid under the start matches the end it belongs to.
    Noise feel(hashText(score.title));
    for (const Note& note : score.notes) {
        bool drum = note.channel == 9;
        // Only late, never early, so that nothing written on the first beat slips behind the seam.
        double drift = (feel.next() + 1) * (drum ? 0.001 : 0.0025) * sampleRate;
        int velocity = std::clamp(note.velocity + metricAccent(score, note.beat) +
                                      static_cast<int>(std::lround(feel.next() * 5)),
                                  1, 127);
        double on = score.swung(note.beat) * framesPerBeat + drift;
        double end = score.swung(note.beat + note.length) * framesPerBeat;
        double off = on + std::max(0.03 * sampleRate, (end - on) - 0.04 * framesPerBeat);
        for (int copy = 0; copy < copies; ++copy) {
            std::size_t base = lead + static_cast<std::size_t>(copy) * loopFrames;
            auto at = [&](double frame) {
                return static_cast<std::size_t>(std::max(0.0, std::round(frame + base)));
            };
            events.push_back({at(on), true, note.channel, note.key, velocity});
            events.push_back({at(off), false, note.channel, note.key, 0});
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });

    // A loop renders a little of a third copy too: see the seam below.
    const std::size_t seamFrames =
        score.loops ? std::min<std::size_t>(sampleRate / 10, loopFrames) : 0;
    std::size_t total = lead + loopFrames * static_cast<std::size_t>(copies) + seamFrames;
    if (!score.loops) {
        total += static_cast<std::size_t>(score.tailSeconds * sampleRate);
    }
    Audio out(total);
    std::size_t done = 0;
    auto renderTo = [&](std::size_t frame) {
        while (done < frame) {
            int count = static_cast<int>(std::min<std::size_t>(frame - done, 4096));
            fluid_synth_write_float(synth.get(), count, out.left.data() + done, 0, 1,
                                    out.right.data() + done, 0, 1);
            done += static_cast<std::size_t>(count);
        }
    };
    for (const Event& event : events) {
        renderTo(std::min(event.frame, total));
        if (event.on) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    renderTo(total);

    if (score.loops) {
        // The second copy, which begins with the first one's ring-out.
        const std::size_t second = lead + loopFrames;
        const std::size_t third = second + loopFrames;
        Audio loop(loopFrames);
        std::copy_n(out.left.begin() + static_cast<std::ptrdiff_t>(second), loopFrames,
                    loop.left.begin());
        std::copy_n(out.right.begin() + static_cast<std::ptrdiff_t>(second), loopFrames,
                    loop.right.begin());
        // The synthesiser's chorus and reverb sweep on their own clocks, so the second
        // copy's start differs a hair from what truly follows its end: the third copy's
        // start. The loop therefore opens on the third copy and crosses into the second
        // over a tenth of a second, which leaves no step where the end runs into it.
        for (std::size_t i = 0; i < seamFrames; ++i) {
            double blend = static_cast<double>(i) / static_cast<double>(seamFrames);
            loop.left[i] =
                static_cast<float>(out.left[third + i] * (1 - blend) + loop.left[i] * blend);
            loop.right[i] =
                static_cast<float>(out.right[third + i] * (1 - blend) + loop.right[i] * blend);
        }
        return loop;
    }
    out.left.erase(out.left.begin(), out.left.begin() + static_cast<std::ptrdiff_t>(lead));
    out.right.erase(out.right.begin(), out.right.begin() + static_cast<std::ptrdiff_t>(lead));
    trimTail(out, -66, 0.08);
    return out;
}

} // namespace quenbrill::soundtrack
