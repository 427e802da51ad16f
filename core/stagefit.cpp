#include "stagefit.h"

#include "core/constants.h"
#include "core/engineobjects.h"

#include <algorithm>

namespace tarvelo {

namespace {
const char *const kEngineStage = "tarvelo.stage";
} // namespace

void StageFit::setUpEngine(QQmlEngine &engine)
{
    lendToEngine(engine, kEngineStage, this);
}

StageFit *StageFitForQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qobject_cast<StageFit *>(lentToEngine(engine, kEngineStage));
}

void StageFit::setInViewX(double x)
{
    if (x == m_inViewX)
        return;
    m_inViewX = x;
    emit changed();
}

double StageFit::width() const
{
    return Constants::STAGE_WIDTH * m_pages;
}

void StageFit::setWindowSize(double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    m_window = QSizeF(width, height);
    fit();
}

void StageFit::setPages(int pages)
{
    pages = std::clamp(pages, 1, 2);
    if (pages == m_pages)
        return;
    m_pages = pages;
    fit();
}

void StageFit::fit()
{
    const double width = m_window.width();
    const double height = m_window.height();
    if (width <= 0 || height <= 0)
        return;
    const double stageWidth = Constants::STAGE_WIDTH * m_pages;
    const double scale = std::min(width / stageWidth, height / Constants::STAGE_HEIGHT);
    const QPointF offset((width - stageWidth * scale) / 2, (height - Constants::STAGE_HEIGHT * scale) / 2);
    const double twoScale = std::min(width / (2 * Constants::STAGE_WIDTH), height / Constants::STAGE_HEIGHT);
    const bool twoFit = width > height && twoScale * Constants::STAGE_WIDTH >= kMinSpreadPageWidth;
    if (scale == m_scale && offset == m_offset && twoFit == m_twoFit)
        return;
    m_scale = scale;
    m_offset = offset;
    m_twoFit = twoFit;
    emit changed();
}

} // namespace tarvelo
