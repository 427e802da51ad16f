#pragma once

#include "core/tapwiring.h"
#include "reader/contentelement.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class NoteBook;
class PageBook;

// The notes list (mcNotesList): one row per verse with a note, in the
// Quran's order (btnNoteRow1, btnNoteRow2…), each opening its verse; and the
// segments of the page in view whose verses carry a note, for the marker by
// the verse's number.
class NotesList : public ContentElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("placed on the page book")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString lang READ lang NOTIFY rowsChanged)
    Q_PROPERTY(QList<int> markedSegments READ markedSegments NOTIFY marksChanged)
    Q_PROPERTY(bool offersBackup READ offersBackup CONSTANT)

public:
    static inline const QString NAME = QStringLiteral("mcNotesList");
    static constexpr int kHighlightMs = 2500;

    static std::function<void(PageBook &)> placer(NoteBook &notes);

    NotesList(PageBook &book, NoteBook &notes);

    QVariantList rows() const { return m_rows; }
    QString lang() const { return m_lang; }
    QList<int> markedSegments() const { return m_marked; }

    void open();
    // The list's export and import controls (btnExport, btnImport), shown
    // when the app can keep a backup: each asks for its file dialog.
    void offerBackup();
    bool offersBackup() const { return m_offersBackup; }
    // A tap on one of the list's controls (btnCloseNotes, mcNotesShade,
    // btnNoteRowN); false when it has none such.
    Q_INVOKABLE bool tap(const QString &control);

signals:
    void rowsChanged();
    void marksChanged();
    void backupAsked(const QString &control);

private:
    void rebuild();
    void markPage();

    PageBook &m_book;
    NoteBook &m_notes;
    QString m_lang = QStringLiteral("en");
    QVariantList m_rows;
    QList<int> m_marked;
    TapWiring m_wiring;
    bool m_offersBackup = false;
};

} // namespace tarvelo
