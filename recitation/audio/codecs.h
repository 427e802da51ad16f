#pragma once

#include "recitation/audio/soundcodecs.h"

#include <memory>

namespace tarvelo::Codecs {

// The decoders and the speed change, from the sound codecs plugin: it is
// loaded the first time any of these is called, on the thread that calls, so
// a reader who never listens does not load the sound libraries at all.
//
// Without the plugin a recording does not open (its errorString() says why)
// and there is no speed change; that is told once.

std::unique_ptr<Recording> openOpus(const QString &path);
std::unique_ptr<Recording> openSoundFile(const QString &path);
// nullptr without the plugin: the source then plays at its own speed.
std::unique_ptr<SpeedChange> changeSpeed(PcmSource &source, double speed);

} // namespace tarvelo::Codecs
