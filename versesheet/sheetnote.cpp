/*
 * Runs the note part of the verse sheet: show starts on the first verse, and tap opens the field,
 * saves the draft or moves to another verse. The stored note is looked up in the NoteBook whenever
 * it is asked for, so only the draft is held here. The draft and the caret have signals of their
 * own; the rest is announced through changed.
 */
#include "sheetnote.h"

#include "core/interfacetext.h"
#include "notes/notebook.h"

namespace tarvelo {

SheetNote::SheetNote(NoteBook *notes, AppClock &clock, QObject *parent)
    : QObject(parent)
    , m_notes(notes)
    , m_caret(clock)
{
    connect(&m_caret, &CaretBlink::shownChanged, this, &SheetNote::caretShownChanged);
    if (m_notes)
        connect(m_notes, &NoteBook::changed, this, &SheetNote::changed);
}

void SheetNote::show(const QStringList &verses, const QString &lang)
{
    m_verses = verses;
    m_lang = lang;
    // An empty list gives an empty verse here, and available() then makes tap refuse every
    // control.
    choose(verses.value(0));
}

void SheetNote::choose(const QString &verse)
{
    m_verse = verse;
    setEditing(false);
    emit changed();
}

QString SheetNote::text() const
{
    const auto note = m_notes ? m_notes->note(m_verse) : std::nullopt;
    return note ? note->text : QString();
}

QString SheetNote::updated() const
{
    const auto note = m_notes ? m_notes->note(m_verse) : std::nullopt;
    if (!note)
        return {};
    return interfaceLocale(m_lang).toString(note->updated.toLocalTime(), QLocale::ShortFormat);
}

void SheetNote::setDraft(const QString &draft)
{
    const QString cut = draft.left(maxLength());
    if (cut == m_draft)
        return;
    m_draft = cut;
    if (m_editing)
        m_caret.restart();
    emit draftChanged();
}

// Emits nothing itself, so a caller has to emit changed afterwards.
void SheetNote::setEditing(bool editing)
{
    m_editing = editing;
    if (editing)
        m_caret.restart();
    else
        m_caret.stop();
}

int SheetNote::maxLength() const
{
    return NoteBook::kMaxLength;
}

bool SheetNote::tap(const QString &control)
{
    if (!available())
        return false;
    if (control == QLatin1String("btnNote")) {
        // The field starts from the note as it is.
        setDraft(text());
        // The same control closes an open field; unsaved typing is lost, as the draft was just
        // reset to the stored note.
        setEditing(!m_editing);
        emit changed();
    } else if (control == QLatin1String("btnSaveNote")) {
        if (!m_editing)
            return false;
        m_notes->write(m_verse, m_draft);
        setEditing(false);
        emit changed();
    } else if (control.startsWith(QLatin1String("btnNoteVerse"))) {
        // The prefix has 12 characters: "btnNoteVerse2" gives 2 and picks index 1, while a suffix
        // that is no number gives 0 and is refused.
        const int n = control.mid(12).toInt();
        if (n < 1 || n > m_verses.size())
            return false;
        choose(m_verses.at(n - 1));
    } else {
        return false;
    }
    return true;
}

} // namespace tarvelo
