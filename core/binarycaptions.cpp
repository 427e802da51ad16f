#include "binarycaptions.h"

namespace tarvelo::BinaryCaptions {

namespace {

constexpr quint32 kVersion = 1;
// Far above the captions of the interface (some hundreds of keys in three
// languages); keeps a hostile file from making the app allocate without end.
constexpr quint32 kMaxKeys = 20000;
constexpr quint32 kMaxLanguages = 16;

enum Table { Keys, Variants, Text };
constexpr PackedTables::Table kTables[] = {{4, "keys"}, {4, "languages"}, {0, "text pool"}};

} // namespace

std::optional<CaptionTexts> read(QByteArrayView bytes, PackedTables::Strings strings, QString *error)
{
    PackedTables tables(bytes, strings);
    if (const QString why = tables.open("TVCP", kVersion, kTables, QStringLiteral("binary captions file")); !why.isEmpty()) {
        *error = why;
        return std::nullopt;
    }
    if (tables.count(Keys) > kMaxKeys) {
        *error = QStringLiteral("has %1 keys").arg(tables.count(Keys));
        return std::nullopt;
    }
    CaptionTexts texts;
    texts.reserve(tables.count(Keys));
    for (quint32 k = 0; k < tables.count(Keys); ++k) {
        const auto at = [&tables, k](int w) { return tables.field(Keys, k, w); };
        if (at(3) > kMaxLanguages)
            tables.fail(QStringLiteral("%1 languages").arg(at(3)));
        const QString key = tables.string(at(0), at(1));
        QList<std::pair<QString, QString>> byLang;
        if (tables.error().isEmpty() && tables.inRange(Variants, at(2), at(3))) {
            byLang.reserve(at(3));
            for (quint32 v = at(2); v < at(2) + at(3); ++v)
                byLang.emplaceBack(tables.string(tables.field(Variants, v, 0), tables.field(Variants, v, 1)),
                                   tables.string(tables.field(Variants, v, 2), tables.field(Variants, v, 3)));
        }
        if (!tables.error().isEmpty()) {
            *error = QStringLiteral("caption %1: %2").arg(k + 1).arg(tables.error());
            return std::nullopt;
        }
        texts.insert(key, byLang);
    }
    return texts;
}

} // namespace tarvelo::BinaryCaptions
