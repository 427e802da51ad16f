#include "readingresume.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "reader/pagebook.h"

#include <limits>

namespace tarvelo {

ReadingResume::ReadingResume(std::function<SettingsStore *()> store, std::function<bool(int)> isTextPage,
                             QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_isTextPage(std::move(isTextPage))
{
}

int ReadingResume::storedPage() const
{
    SettingsStore *store = m_store ? m_store() : nullptr;
    if (!store)
        return 0;
    const QJsonValue value = store->read(SettingsKeys::lastPage);
    const double page = value.toDouble(0);
    // Anything but a whole text page of this book (a smaller book, an edited
    // file, the end page an older version kept) offers nothing.
    if (!value.isDouble() || page != int(page) || page < 1 || page > std::numeric_limits<int>::max()
        || !m_isTextPage(int(page)))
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
    if (!m_isTextPage(page) || continuePage() == page)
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
