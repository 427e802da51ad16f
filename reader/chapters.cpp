#include "chapters.h"

namespace tarvelo {

const QList<Chapter> &chapters()
{
    static const QList<Chapter> table = {
        {1, QStringLiteral("rahman"), 55, QStringLiteral("سورة الرحمن")},
        {2, QStringLiteral("mujmmil"), 73, QStringLiteral("سورة المزمل")},
        {3, QStringLiteral("mulk"), 67, QStringLiteral("سورة الملك")},
        {4, QStringLiteral("yaseen"), 36, QStringLiteral("سورة يس")},
        {5, QStringLiteral("waqia"), 56, QStringLiteral("سورة الواقعة")},
        {6, QStringLiteral("dukhan"), 44, QStringLiteral("سورة الدخان")},
        {7, QStringLiteral("sazda"), 32, QStringLiteral("سورة السجدة")},
        {8, QStringLiteral("kahf"), 18, QStringLiteral("سورة الكهف")},
        {9, QStringLiteral("jinn"), 72, QStringLiteral("سورة الجن")},
        {10, QStringLiteral("naba"), 78, QStringLiteral("سورة النبإ")},
    };
    return table;
}

const Chapter *chapterOfButton(int button)
{
    for (const Chapter &chapter : chapters())
        if (chapter.button == button)
            return &chapter;
    return nullptr;
}

const Chapter *chapterOfSurah(int surah)
{
    for (const Chapter &chapter : chapters())
        if (chapter.surah == surah)
            return &chapter;
    return nullptr;
}

} // namespace tarvelo
