#pragma once

#include <QObject>
#include <QString>

namespace tarvelo {

// The elements of one page that live only while the page is in view (its
// recitation tracks, its verse layer, the contents menu). Made when the page is
// entered, after the page book's own entry, and discarded when it is left.
class PageParts : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The page's own entry: wiring, auto-continue and the like.
    virtual void enter() = 0;
    // A tap on one of these parts' controls; false when none of them has it.
    virtual bool tap(const QString &control) = 0;
    // The shell's stop control was tapped: park what sounds.
    virtual void stopControlTapped() {}
};

} // namespace tarvelo
