#include "recitersurahs.h"

#include "content/contentpack.h"

#include <algorithm>

namespace tarvelo {

QList<int> bookSurahs(const ContentPack &pack)
{
    QList<int> surahs;
    for (int page = 1; page <= pack.pageCount(); ++page) {
        const int surah = pack.page(page).surah;
        if (surah > 0 && !surahs.contains(surah))
            surahs.append(surah);
    }
    std::sort(surahs.begin(), surahs.end());
    return surahs;
}

} // namespace tarvelo
