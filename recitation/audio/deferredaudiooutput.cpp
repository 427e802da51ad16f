#include "deferredaudiooutput.h"

namespace tarvelo {

DeferredAudioOutput::DeferredAudioOutput(Factory factory, QObject *parent)
    : AudioOutput(parent)
    , m_factory(std::move(factory))
{
}

void DeferredAudioOutput::start(PcmSource *source)
{
    if (!m_real) {
        m_real = m_factory();
        connect(m_real.get(), &AudioOutput::finished, this, &AudioOutput::finished);
        connect(m_real.get(), &AudioOutput::failed, this, &AudioOutput::failed);
    }
    m_real->start(source);
}

void DeferredAudioOutput::stop()
{
    if (m_real)
        m_real->stop();
}

} // namespace tarvelo
