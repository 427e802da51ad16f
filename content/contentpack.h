#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "content/textsizes.h"

#include <future>
#include <optional>

namespace tarvelo {

class DebugTrace;

// A tajweed span: rule 1…7 over code points first…last (inclusive) of a segment.
struct TajweedSpan
{
    int rule = 0;
    int first = 0;
    int last = 0;
};

// A verse a segment holds, whole or in part.
struct VerseRef
{
    enum class Part { Whole, Start, Middle, End };
    int surah = 0;
    int ayah = 0;
    Part part = Part::Whole;
    // "18:22"
    QString text() const { return QStringLiteral("%1:%2").arg(surah).arg(ayah); }
    bool isWhole() const { return part == Part::Whole; }
};

// One recited segment of a page: its hotspot "btn"k starts at label "_"k.
struct Segment
{
    int k = 0;
    QString text;
    QList<TajweedSpan> tajweed;
    // The verses it holds, in reading order.
    QList<VerseRef> refs;
};

struct TrackRef
{
    QString group;
    int number = 0;
};

enum class EndKind { RunOn, HaltAndRunOn, Halt, LoopOnly };

// A row of the cue table: where each verse of a track starts and ends.
struct TrackCues
{
    TrackRef track;
    int page = 0;
    int frames = 0; // F
    EndKind endKind = EndKind::RunOn;
    QList<int> starts; // s_1…s_K
    QList<int> cues;   // c_1…c_K
    int verseCount() const { return int(cues.size()); }
};

struct PageContent
{
    int page = 0;
    QString kind; // "contents", "text" or "end"
    QString label; // chapter label on a chapter's first page
    int surah = 0;
    bool heading = false;
    bool bismillah = false;
    std::optional<TrackRef> track;
    int variant = 0; // verse-hotspot layer variant 1…8, 0 without a layer
    QStringList elements;
    QList<Segment> segments;

    bool has(const QString &element) const { return elements.contains(element); }
};

struct TajweedRule
{
    int rule = 0;
    QString id;
    QString colour;
    // By language code ("en", "hi", "ur").
    QHash<QString, QString> name;
    QHash<QString, QString> description;
};

// The content pack as the app reads it: pages, cue table, recordings.
class ContentPack
{
public:
    // Reads the pack below root (a folder or a resource prefix such as
    // ":/content"). Rows that break the pack's rules are left out with a trace
    // line; false when the book itself cannot be read.
    bool load(const QString &root, DebugTrace *trace = nullptr);
    // load() in two halves: the book, the pack's largest file, is read and
    // parsed on a thread of its own meanwhile, so the caller can do other
    // start-up work between them; or, where another thread already works
    // beside the caller, by finishLoading() itself.
    enum class BookReading { OwnThread, InFinish };
    void startLoading(const QString &root, BookReading reading = BookReading::OwnThread);
    bool finishLoading(DebugTrace *trace = nullptr);
    // Why the last load failed, naming the file's field; empty after a good one.
    const QString &error() const { return m_error; }

    // Parsers, also used on their own by tests and fuzzers.
    static std::optional<QList<PageContent>> parseBook(const QByteArray &json, QString *error);
    static QList<TrackCues> parseCues(const QByteArray &tsv, QStringList *errors);
    // Why a cue row breaks the order of frames, or empty when it keeps it.
    static QString checkOrder(const TrackCues &cues);

    int pageCount() const { return int(m_pages.size()); }
    const PageContent &page(int number) const { return m_pages.at(number - 1); }
    // The page carrying a chapter label, or 0.
    int pageOfLabel(const QString &label) const;
    const TrackCues *cuesOf(const TrackRef &track) const;
    QString recordingPath(const TrackRef &track) const;
    int frameRate() const { return m_frameRate; }
    int sampleRate() const { return m_sampleRate; }
    // Who is heard in the recordings, as the pack's manifest names the voice.
    const QString &voice() const { return m_voice; }
    const QList<TajweedRule> &rules() const { return m_rules; }
    // Each text page's text size as the content tools found it; empty for a
    // pack that carries none.
    const CarriedTextSizes &textSizes() const { return m_textSizes; }
    const QString &root() const { return m_root; }

private:
    // The book as the loading thread read it.
    struct ReadBook
    {
        bool readable = false;
        std::optional<QList<PageContent>> pages;
        QString error;
    };
    static ReadBook readJsonBook(const QString &path);
    static ReadBook readBinaryBook(const QString &path);

    QString m_root;
    QString m_error;
    std::shared_future<ReadBook> m_book;
    QList<PageContent> m_pages;
    QList<TrackCues> m_cues;
    QList<TajweedRule> m_rules;
    CarriedTextSizes m_textSizes;
    QString m_filePattern = QStringLiteral("audio/{group}-{number}.opus");
    int m_frameRate = 24;
    int m_sampleRate = 48000;
    QString m_voice;
};

QString endKindName(EndKind kind);

} // namespace tarvelo
