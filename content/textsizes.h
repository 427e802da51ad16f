#pragma once

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QStringList>

namespace tarvelo {

struct PageContent;

// The text size of each text page as the pack carries it (pack/textsizes.json),
// in stage units, found for one text area and one range of sizes: the sizes the
// page layout's trial search gives, so that the reader need not lay whole
// chapters out at several sizes to find them.
struct CarriedTextSizes
{
    QSizeF area;
    int min = 0;
    int max = 0;
    int step = 0;
    int lastResort = 0;
    // By page number; a page left out has none.
    QHash<int, int> byPage;

    bool isEmpty() const { return byPage.isEmpty(); }
    // The size carried for a page, or 0.
    int of(int page) const { return byPage.value(page); }

    // Reads the file against the book's pages: a chapter whose entry does not
    // cover its run of pages exactly, or gives a size outside the range, is
    // left out with a line in errors; an unreadable file gives none at all.
    static CarriedTextSizes parse(const QByteArray &json, const QList<PageContent> &pages, QStringList *errors);
};

} // namespace tarvelo
