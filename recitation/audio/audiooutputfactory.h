#pragma once

#include <memory>

namespace tarvelo {

class AppClock;
class AudioOutput;

// The sound device when there is one and the clock runs in real time; otherwise
// (no device, as on a headless machine, or a virtual clock, which no device can
// follow) an output that plays to nowhere on the clock's time.
std::unique_ptr<AudioOutput> createAudioOutput(AppClock &clock);

} // namespace tarvelo
