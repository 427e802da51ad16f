#pragma once

#include <QString>
#include <QVariantMap>

namespace tarvelo {

// One entry of the audio engine's log, as the driver reports it.
struct AudioEvent
{
    enum class Kind {
        Play,         // a recording started sounding at sample/frame
        StopAll,      // the global silence; recordingId/sample: what was cut, if anything
        Pause,        // held at sample, to be played on from there
        EndOfData,    // the recording ran out at sample; detail: why, if it ended early
        OutputFailed, // the sound device gave up; detail: its reason
    };

    Kind kind = Kind::Play;
    double appMs = 0.0;
    QString recordingId;
    qint64 sample = 0;
    int frame = 0;
    QString detail;
    // The file the sound at sample comes from, where it comes from one.
    QString file;

    static QString kindName(Kind kind);
    // {"kind", "timeMs", and "recording", "sample", "frame", "file", "detail" where they apply}.
    QVariantMap toVariantMap() const;
};

} // namespace tarvelo
