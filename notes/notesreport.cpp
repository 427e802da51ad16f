#include "notesreport.h"

#include "notes/notebook.h"
#include "notes/noteslist.h"
#include "reader/pagebook.h"

#include <QJsonArray>

namespace tarvelo {

void reportNotes(const NoteBook &notes, const PageBook *book, QJsonObject &state)
{
    state.insert(QStringLiteral("notes"), notes.toJson());
    const auto *list = book ? qobject_cast<const NotesList *>(book->element(NotesList::NAME)) : nullptr;
    QJsonValue rows;
    if (list && list->isVisible()) {
        QJsonArray refs;
        for (const QVariant &row : list->rows())
            refs.append(row.toMap().value(QStringLiteral("ref")).toString());
        rows = refs;
    }
    state.insert(QStringLiteral("notesList"), rows);
    QJsonArray marked;
    if (list)
        for (const int k : list->markedSegments())
            marked.append(k);
    state.insert(QStringLiteral("noteMarks"), marked);
}

} // namespace tarvelo
