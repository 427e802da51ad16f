#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "content/versemeanings.h"

#include <functional>

namespace tarvelo {

class Captions;
class ContentPack;
class PageBook;
class SettingsStore;
class ThemeColours;
struct AppState;
struct Segment;

// The verse view (mcVerseView): the book's text pages read again as one list,
// a segment a row (the verses a verse hotspot holds), in the Quran font with
// the paper's tajweed colours at any size from 18 to 72 px, each with its
// meaning (English, or Urdu for an Urdu reader, as the verse sheet opens
// with) and transliteration when those are switched on. It opens at the
// verse being read and, left, shows the page of the verse at its top. A tap
// on a row recites from it on the page book, whose highlight the list
// follows. The size and the switches are kept in the settings store.
class VerseView : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(bool on READ on NOTIFY onChanged)
    Q_PROPERTY(int size READ size NOTIFY sizeChanged)
    Q_PROPERTY(bool meaning READ meaning NOTIFY switchesChanged)
    Q_PROPERTY(bool transliteration READ transliteration NOTIFY switchesChanged)
    // The row the list opens at, and while open the row at its top.
    Q_PROPERTY(int first READ first NOTIFY firstChanged)
    // The hotspot of that row on its page ("btn"k), which the page view
    // gives the focus back to as the view closes; 0 with no rows.
    Q_PROPERTY(int firstSegment READ firstSegment NOTIFY firstChanged)
    // The row being recited, or -1.
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)

public:
    static constexpr int kMinSize = 18;
    static constexpr int kMaxSize = 72;
    static constexpr int kDefaultSize = 36;
    static constexpr int kStep = 6;

    enum Role { RefRole = Qt::UserRole + 1, ArabicRole, MeaningRole, TransliterationRole, NameRole, TextRole, PageRole };

    struct Setup
    {
        const ContentPack *pack = nullptr;
        const VerseMeanings *meanings = nullptr;
        const Captions *captions = nullptr;
        const ThemeColours *colours = nullptr;
        const AppState *state = nullptr;
        std::function<SettingsStore *()> openStore;
        // Shows a page of the book as the navigation does.
        std::function<void(int page)> showPage;
    };

    explicit VerseView(Setup setup, QObject *parent = nullptr);

    // Reads the kept size and switches.
    void load();
    // The reader's page book while the reader is open, else nullptr.
    void setBook(PageBook *book);

    bool on() const { return m_on; }
    void setOn(bool on);
    int size() const { return m_size; }
    // Clamped to 18 … 72 px.
    Q_INVOKABLE void setSize(int px);
    // Steps of 6 px, larger for positive steps.
    Q_INVOKABLE void zoom(int steps) { setSize(m_size + steps * kStep); }
    Q_INVOKABLE void resetSize() { setSize(kDefaultSize); }
    bool meaning() const { return m_meaning; }
    bool transliteration() const { return m_transliteration; }
    int first() const { return m_first; }
    int firstSegment() const;
    Q_INVOKABLE void setFirst(int row);
    int current() const { return m_current; }
    QString lang() const;

    // btnVerseView, btnVerseMeaning, btnVerseTransliteration, btnVerseSmaller,
    // btnVerseLarger.
    Q_INVOKABLE void tap(const QString &control);
    // A tap on a row: the recitation starts there.
    Q_INVOKABLE void tapRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The driver's report: {on, size, meaning, transliteration, first: "55:1"}.
    QJsonObject report() const;

signals:
    void onChanged();
    void sizeChanged();
    void switchesChanged();
    void firstChanged();
    void currentChanged();
    void langChanged();

private:
    struct Row
    {
        int page = 0;
        const Segment *segment = nullptr;
    };

    void makeRows();
    // The first row of a page, or of the next text page after it.
    int rowOfPage(int page) const;
    int rowOf(int page, int k) const;
    // The verse heard; a page turned under the list brings its verses in view.
    void followBook(bool turned);
    void store() const;
    QString arabicOf(int row) const;
    QString linesOf(const Row &row, QString VerseMeanings::Verse::*said) const;

    Setup m_setup;
    QPointer<PageBook> m_book;
    QList<Row> m_rows;
    mutable QHash<int, QString> m_arabic;
    bool m_on = false;
    int m_size = kDefaultSize;
    bool m_meaning = false;
    bool m_transliteration = false;
    int m_first = 0;
    int m_current = -1;
};

} // namespace tarvelo
