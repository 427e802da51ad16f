#pragma once

#include "recitation/audio/deferredaudiooutput.h"

#include <QStringList>

#include <memory>

namespace tarvelo {

class AppClock;
class AudioOutput;

// The sound device when the audio device plugin is found in one of
// pluginFolders and finds one, and the clock runs in real time; otherwise (no
// plugin, no device, as on a headless machine, or a virtual clock, which no
// device can follow) an output that plays to nowhere on the clock's time.
std::unique_ptr<AudioOutput> createAudioOutput(AppClock &clock, const QStringList &pluginFolders);
// The same, saying why there is no sound output when there is none to be had
// (not for the virtual clock, which is silent by design).
DeferredAudioOutput::Opened openAudioOutput(AppClock &clock, const QStringList &pluginFolders);

} // namespace tarvelo
