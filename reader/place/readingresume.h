#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tarvelo {

class PageBook;
class SettingsStore;

// Where the reader left off: the last page of the text shown, kept in the
// settings store so that the start screen can offer to continue there after a
// restart. The contents, the guide and the end page are ways through the
// book, not places in it, so showing them keeps the page before.
class ReadingResume : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    // The page to continue at, or 0 when there is none beyond the first.
    Q_PROPERTY(int continuePage READ continuePage NOTIFY continuePageChanged)

public:
    // store: the settings store now (its name is known only once the
    // configuration is made); isTextPage: whether a page number is a page of
    // the text of this book.
    ReadingResume(std::function<SettingsStore *()> store, std::function<bool(int)> isTextPage,
                  QObject *parent = nullptr);

    int continuePage() const;
    // Keeps every page the book shows from now on.
    void follow(PageBook &book);
    void pageShown(int page);

signals:
    void continuePageChanged();

private:
    int storedPage() const;

    std::function<SettingsStore *()> m_store;
    std::function<bool(int)> m_isTextPage;
    mutable std::optional<int> m_page;
};

} // namespace tarvelo
