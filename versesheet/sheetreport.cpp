/*
 * Adds the verse sheet's state to the JSON object it is given. The key is inserted in every case:
 * with no book, no sheet or a hidden one, the value stays a default-constructed null.
 */
#include "sheetreport.h"

#include "versesheet/versesheet.h"
#include "reader/pagebook.h"

#include <QJsonArray>

namespace tarvelo {

void reportVerseSheet(const PageBook *book, QJsonObject &state)
{
    QJsonValue sheet;
    const auto *verseSheet = book ? qobject_cast<const VerseSheet *>(book->element(VerseSheet::NAME)) : nullptr;
    if (verseSheet && verseSheet->isVisible())
        sheet = QJsonObject{{QStringLiteral("refs"), QJsonArray::fromStringList(verseSheet->refs())},
                            {QStringLiteral("meaningLang"), verseSheet->meaningLang()}};
    state.insert(QStringLiteral("verseSheet"), sheet);
}

} // namespace tarvelo
