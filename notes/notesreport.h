#pragma once

#include <QJsonObject>

namespace tarvelo {

class NoteBook;
class PageBook;

// The driver's "notes" key: {"18:10": {text, updated}}; and "notesList":
// the verses of the list's rows while it is shown, else null.
void reportNotes(const NoteBook &notes, const PageBook *book, QJsonObject &state);

} // namespace tarvelo
