#include "noteslist.h"

#include "core/appstate.h"
#include "core/captions.h"
#include "core/interfacetext.h"
#include "notes/notebook.h"
#include "reader/pagebook.h"
#include "reader/versejump.h"

namespace tarvelo {

namespace {
const QString kRow = QStringLiteral("btnNoteRow");
} // namespace

std::function<void(PageBook &)> NotesList::placer(NoteBook &notes)
{
    return [&notes](PageBook &book) { book.registerElement(NAME, new NotesList(book, notes)); };
}

NotesList::NotesList(PageBook &book, NoteBook &notes)
    : ContentElement(false, &book)
    , m_book(book)
    , m_notes(notes)
{
    m_wiring.wire(QStringLiteral("btnCloseNotes"), [this] { setVisible(false); });
    m_wiring.wire(QStringLiteral("mcNotesShade"), [this] { setVisible(false); });
    connect(&book, &PageBook::pageEntered, this, [this] {
        setVisible(false);
        markPage();
    });
    connect(&notes, &NoteBook::changed, this, [this] {
        markPage();
        if (isVisible())
            rebuild();
    });
    markPage();
}

void NotesList::offerBackup()
{
    m_offersBackup = true;
    for (const QString &control : {QStringLiteral("btnExport"), QStringLiteral("btnImport")})
        m_wiring.wire(control, [this, control] { emit backupAsked(control); });
}

void NotesList::open()
{
    m_lang = m_book.state().lang;
    rebuild();
    setVisible(true);
}

void NotesList::rebuild()
{
    const Captions *captions = m_book.captions();
    const QLocale locale = interfaceLocale(m_lang);
    m_rows.clear();
    int n = 0;
    for (const QString &ref : m_notes.refs()) {
        const VerseNote note = *m_notes.note(ref);
        const int surah = ref.section(QLatin1Char(':'), 0, 0).toInt();
        const int ayah = ref.section(QLatin1Char(':'), 1, 1).toInt();
        const QString chapter = captions ? captions->text(QStringLiteral("surah%1").arg(surah), m_lang) : QString();
        const QString verse = captions ? captions->text(QStringLiteral("searchVerse"), m_lang).arg(ayah) : QString::number(ayah);
        const QString title = isolated(chapter) + QStringLiteral(" \u00b7 ") + isolated(verse);
        // The first lines of the note; the list is for finding it again.
        const QString preview = note.text.left(160).simplified();
        const QString date = locale.toString(note.updated.toLocalTime().date(), QLocale::ShortFormat);
        m_rows.append(QVariantMap{{QStringLiteral("name"), kRow + QString::number(++n)},
                                  {QStringLiteral("ref"), ref},
                                  {QStringLiteral("title"), title},
                                  {QStringLiteral("text"), preview},
                                  {QStringLiteral("date"), date},
                                  {QStringLiteral("spoken"), chapter + QStringLiteral(", ") + verse + QStringLiteral(": ") + note.text}});
    }
    emit rowsChanged();
}

void NotesList::markPage()
{
    // The marker stands by the verse's number, where the verse ends: on the
    // segment that holds its end.
    QList<int> marked;
    for (const Segment &segment : m_book.content().segments)
        for (const VerseRef &ref : segment.refs)
            if ((ref.part == VerseRef::Part::Whole || ref.part == VerseRef::Part::End) && m_notes.has(ref.text())
                && !marked.contains(segment.k))
                marked.append(segment.k);
    if (marked == m_marked)
        return;
    m_marked = marked;
    emit marksChanged();
}

bool NotesList::tap(const QString &control)
{
    if (control.startsWith(kRow)) {
        bool ok = false;
        const int n = control.mid(kRow.size()).toInt(&ok);
        if (!ok || !isVisible() || n < 1 || n > m_rows.size())
            return false;
        const QString ref = m_rows.at(n - 1).toMap().value(QStringLiteral("ref")).toString();
        setVisible(false);
        openVerse(m_book, ref.section(QLatin1Char(':'), 0, 0).toInt(), ref.section(QLatin1Char(':'), 1, 1).toInt(),
                  kHighlightMs);
        return true;
    }
    return m_wiring.tap(control);
}

} // namespace tarvelo
