#include "readingresume.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "reader/pagebook.h"

namespace tarvelo {

ReadingResume::ReadingResume(std::function<SettingsStore *()> store, int pageCount, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_pageCount(pageCount)
{
}

int ReadingResume::storedPage() const
{
    SettingsStore *store = m_store ? m_store() : nullptr;
    if (!store)
        return 0;
    const QJsonValue value = store->read(SettingsKeys::lastPage);
    const double page = value.toDouble(0);
    // Anything but a whole page of this book (a smaller book, an edited file)
    // offers nothing.
    if (!value.isDouble() || page != int(page) || page < 1 || page > m_pageCount)
        return 0;
    return int(page);
}

int ReadingResume::continuePage() const
{
    if (!m_page)
        m_page = storedPage();
    return *m_page > 1 ? *m_page : 0;
}

void ReadingResume::follow(PageBook &book)
{
    connect(&book, &PageBook::pageEntered, this, &ReadingResume::pageShown);
}

void ReadingResume::pageShown(int page)
{
    if (page <= 1 || page > m_pageCount || continuePage() == page)
        return;
    m_page = page;
    SettingsStore *store = m_store ? m_store() : nullptr;
    if (store && !store->keepsFileAsIs()) {
        store->write(SettingsKeys::lastPage, page);
        store->flush();
    }
    emit continuePageChanged();
}

} // namespace tarvelo
