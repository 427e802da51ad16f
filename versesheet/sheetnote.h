#pragma once

#include "core/caretblink.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

class NoteBook;

// The verse sheet's note: the reader's note on one verse of the sheet, shown
// under the verse, and the field it is written in (btnNote opens it,
// txtNote holds the draft, btnSaveNote keeps it). A sheet of several verses
// offers each (btnNoteVerse1…) and starts on the first.
class SheetNote : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the verse sheet")
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QStringList verses READ verses NOTIFY changed)
    Q_PROPERTY(QString verse READ verse NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString updated READ updated NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
    // Whether the field's caret is drawn now (it blinks only a while).
    Q_PROPERTY(bool caretShown READ caretShown NOTIFY caretShownChanged)

public:
    // notes: nullptr in a build without notes; the sheet then offers none.
    SheetNote(NoteBook *notes, AppClock &clock, QObject *parent = nullptr);

    // The sheet opens on these verses ("18:10"), in the interface's lang.
    void show(const QStringList &verses, const QString &lang);

    bool available() const { return m_notes && !m_verses.isEmpty(); }
    QStringList verses() const { return m_verses; }
    QString verse() const { return m_verse; }
    QString text() const;
    // When the note was last written, as a date of the interface's language.
    QString updated() const;
    bool editing() const { return m_editing; }
    QString draft() const { return m_draft; }
    void setDraft(const QString &draft);
    int maxLength() const;
    bool caretShown() const { return m_caret.shown(); }

    // btnNote, btnSaveNote, btnNoteVerseN; false for any other control.
    bool tap(const QString &control);

signals:
    void changed();
    void draftChanged();
    void caretShownChanged();

private:
    void choose(const QString &verse);
    void setEditing(bool editing);

    NoteBook *m_notes;
    QStringList m_verses;
    QString m_verse;
    QString m_lang = QStringLiteral("en");
    bool m_editing = false;
    QString m_draft;
    CaretBlink m_caret;
};

} // namespace tarvelo
