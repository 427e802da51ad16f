#pragma once

#include <QList>

namespace tarvelo {

class ContentPack;

// The chapters the book holds, in order: the only ones a reciter is taken for.
QList<int> bookSurahs(const ContentPack &pack);

} // namespace tarvelo
