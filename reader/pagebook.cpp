#include "pagebook.h"

#include "core/appstate.h"
#include "core/clock.h"
#include "core/constants.h"
#include "reader/pagelayoutcache.h"
#include "reader/readernavigation.h"

namespace tarvelo {

PageBook::PageBook(ReaderNavigation &navigation, PageBookParts parts, QObject *parent)
    : QObject(parent)
    , m_navigation(navigation)
    , m_parts(std::move(parts))
    , m_playOnTicks(*m_parts.clock)
{
    if (!m_parts.layouts)
        m_parts.layouts = std::make_shared<PageLayoutCache>(*m_parts.pack, PageGeometry{}, m_parts.trace);
    connect(m_parts.clock, &AppClock::frameTick, this, &PageBook::onFrameTick);
    for (const auto &place : m_parts.placeShared)
        place(*this);
}

PageBook::~PageBook()
{
    for (PageParts *part : m_current)
        delete part;
}

void PageBook::start()
{
    if (m_started)
        return;
    m_started = true;
    enterPage(1);
}

void PageBook::registerElement(const QString &name, QObject *element)
{
    m_elements.insert(name, element);
}

void PageBook::showPage(int n)
{
    if (n < 1 || n > pageCount())
        return;
    enterPage(n);
}

bool PageBook::showLabel(const QString &label)
{
    const int target = m_parts.pack->pageOfLabel(label);
    if (target == 0)
        return false;
    showPage(target);
    return true;
}

void PageBook::playOn()
{
    m_playOnAskedAt = m_parts.clock->frameCount();
    m_playOnTicks.set(true);
}

void PageBook::onFrameTick()
{
    // Play-on takes effect on the tick after the one that asked for it.
    if (m_playOnAskedAt < 0 || m_parts.clock->frameCount() <= m_playOnAskedAt)
        return;
    enterPage(m_page >= pageCount() ? 1 : m_page + 1);
}

void PageBook::enterPage(int n)
{
    // The old page's elements go with it, its recitation tracks among them.
    // Their deletion waits for the event loop (a handler of theirs may be what
    // turned the page), so until then they must hear no more frame ticks.
    for (PageParts *part : m_current) {
        disconnect(m_parts.clock, nullptr, part, nullptr);
        for (QObject *child : part->findChildren<QObject *>())
            disconnect(m_parts.clock, nullptr, child, nullptr);
        part->deleteLater();
    }
    m_current.clear();
    m_playOnAskedAt = -1;
    m_playOnTicks.set(false);

    // The book's entry: halt here, silence, refresh the navigation.
    m_page = n;
    m_pageTexts.show(m_parts.state->lang);
    setHighlightedSegment(0);
    stopAllSound();
    m_refreshingForEntry = true;
    m_navigation.manageNP();
    m_refreshingForEntry = false;
    if (n == 1)
        enterFirstPage();
    if (n == pageCount())
        enterLastPage();

    // Then the page's own elements, so that what they start is not cut off.
    const PageContent &page = content();
    for (const auto &make : m_parts.makeParts) {
        if (PageParts *part = make(*this, page)) {
            part->setParent(this);
            m_current.push_back(part);
        }
    }
    emit pageChanged();
    for (PageParts *part : m_current)
        part->enter();
    emit pageEntered(n);
}

void PageBook::enterFirstPage()
{
    emit firstPageEntering();
    m_bookWiring.wire(QStringLiteral("mcColors"), [this] { colorHandler(); });
}

void PageBook::enterLastPage()
{
    m_bookWiring.wire(QStringLiteral("btnPaypal"), [this] { payPalHandler(); });
    if (Constants::isGooglePlayStore && (m_paypalVisible || m_bankVisible)) {
        m_paypalVisible = false;
        m_bankVisible = false;
        emit lastPageChanged();
    }
}

void PageBook::hideBookList()
{
    if (m_closeBookList)
        m_closeBookList();
}

void PageBook::tap(const QString &control)
{
    if (m_bookWiring.tap(control))
        return;
    // Copy: a part's handler may change the page and discard the parts.
    const std::vector<PageParts *> parts = m_current;
    for (PageParts *part : parts)
        if (part->tap(control))
            return;
}

void PageBook::stopAllHandler()
{
    for (PageParts *part : m_current)
        part->stopControlTapped();
    stopAllSound();
}

void PageBook::stopAllSound() const
{
    if (m_parts.stopAllSound)
        m_parts.stopAllSound();
}

void PageBook::wireBookControl(const QString &control, std::function<void()> handler)
{
    m_bookWiring.wire(control, std::move(handler));
}

void PageBook::colorHandler()
{
    if (auto *legend = qobject_cast<ContentElement *>(element(QStringLiteral("mcIdgaamWale"))))
        legend->toggleVisible();
}

void PageBook::payPalHandler()
{
    if (auto *popup = qobject_cast<ContentElement *>(element(QStringLiteral("mcPopup"))))
        popup->setVisible(true);
}

void PageBook::setHighlightedSegments(int first, int last)
{
    if (m_highlightedSegment == first && m_highlightedThrough == last)
        return;
    m_highlightedSegment = first;
    m_highlightedThrough = last;
    emit highlightedSegmentChanged();
}

void PageBook::setHighlightHeld(bool held)
{
    if (m_highlightHeld == held)
        return;
    m_highlightHeld = held;
    emit highlightedSegmentChanged();
}

std::shared_ptr<const PageLayout> PageBook::layout() const
{
    return m_parts.layouts->layout(m_page);
}

QSizeF PageBook::textArea() const
{
    return m_parts.layouts->geometry().area;
}

QVariantList PageBook::hotspots() const
{
    return hotspotsOf(page());
}

QVariantList PageBook::hotspotsOf(int page) const
{
    QVariantList list;
    const auto pageLayout = page == this->page() ? layout() : m_parts.layouts->layout(page);
    if (!pageLayout)
        return list;
    for (const int k : pageLayout->segments()) {
        QVariantList rects;
        for (const QRectF &rect : pageLayout->segmentRects(k))
            rects.append(rect);
        list.append(QVariantMap{{QStringLiteral("name"), QStringLiteral("btn%1").arg(k)},
                                {QStringLiteral("k"), k},
                                {QStringLiteral("rects"), rects}});
    }
    return list;
}

QVariantList PageBook::segmentRects(int k) const
{
    QVariantList list;
    if (const auto pageLayout = layout())
        for (const QRectF &rect : pageLayout->segmentRects(k))
            list.append(rect);
    return list;
}

QVariantList PageBook::highlightRects() const
{
    QVariantList list;
    for (int k = m_highlightedSegment; k && k <= m_highlightedThrough; ++k)
        list.append(segmentRects(k));
    return list;
}

QQmlListProperty<PageParts> PageBook::partsList()
{
    return QQmlListProperty<PageParts>(
        this, &m_current,
        [](QQmlListProperty<PageParts> *list) { return qsizetype(static_cast<std::vector<PageParts *> *>(list->data)->size()); },
        [](QQmlListProperty<PageParts> *list, qsizetype i) { return static_cast<std::vector<PageParts *> *>(list->data)->at(i); });
}

} // namespace tarvelo
