#pragma once

#include "core/localisedvisual.h"
#include "core/tapwiring.h"
#include "reader/pageparts.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

Q_MOC_INCLUDE("recitation/recitationtrack.h")

namespace tarvelo {

class ListeningController;
class PageBook;
class RecitationTrack;

// The verse hotspots of one recitation page and the page's recitation tracks
// (mcSound1, and mcSound2/mcSound3 where the page has them). A tap on hotspot
// "btn"k silences everything and starts mcSound1 at verse k; a recitation that
// ran on from the previous page goes on here by itself. What the layer does on
// entry and in which order a tap does its steps is fixed by its variant, 1…8;
// a page with tracks but no layer has variant 0 and only carries the tracks.
// While mcSound1 recites, the page book highlights the verse sounding now.
class VerseHotspotLayer : public PageParts
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its page")
    Q_PROPERTY(int variant READ variant CONSTANT)
    Q_PROPERTY(bool holdsPlayWhole READ holdsPlayWhole CONSTANT)
    Q_PROPERTY(tarvelo::LocalisedVisual *playWholeCaption READ playWholeCaption CONSTANT)
    Q_PROPERTY(tarvelo::RecitationTrack *track READ track CONSTANT)

public:
    // The track names a page can carry.
    static const std::array<QString, 3> &trackNames();

    // verses: the numbers k of the page's hotspots "btn"k, in the order the
    // page lays them out.
    VerseHotspotLayer(PageBook &book, int variant, QList<int> verses, QObject *parent = nullptr);

    // Takes the track as the page's element name (one of trackNames()).
    void addTrack(const QString &name, RecitationTrack *track);
    RecitationTrack *track(const QString &name) const;
    RecitationTrack *track() const { return track(trackNames()[0]); }

    int variant() const { return m_variant; }
    QStringList hotspots() const;
    bool holdsPlayWhole() const;
    // The play-whole control's caption, in the language of the page's entry.
    LocalisedVisual *playWholeCaption() { return &m_playWholeCaption; }

    void enter() override;
    bool tap(const QString &control) override;
    // The stop control: every track of the page is parked.
    void stopControlTapped() override;

    // A tap on hotspot "btn"k: the verse number travels as a number.
    void playBtnHandler(int verse);
    void wholeHandler();

    // The listener's repeat, range and pause settings, where the app has them.
    void setListening(ListeningController *listening) { m_listening = listening; }

private:
    void autoContinue();
    bool startForListening();
    void showStopControl();

    PageBook &m_book;
    int m_variant;
    QList<int> m_verses;
    std::array<QPointer<RecitationTrack>, 3> m_tracks;
    TapWiring m_wiring;
    LocalisedVisual m_playWholeCaption;
    ListeningController *m_listening = nullptr; // outlives every page
};

} // namespace tarvelo
