#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tarvelo {

class AppClock;
class PageBook;

// Runs fn once, on the clock's next frame tick, unless context is gone by then:
// an element's "first frame" after it was placed.
void onFirstFrame(AppClock &clock, QObject *context, std::function<void()> fn);

// Registers a shared element of the book under name; its first frame is the
// one after the first entry of a page whose content places that name.
void placeOnItsPages(PageBook &book, const QString &name, QObject *element, std::function<void()> firstFrame);

} // namespace tarvelo
