#include "captions.h"

#include "core/binarycaptions.h"
#include "core/captionsforqml.h"
#include "core/engineobjects.h"
#include "core/interfacetext.h"
#include "platform/boundedfile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

namespace tarvelo {

namespace {
// The engine's name for the captions its QML sees.
constexpr char kEngineCaptions[] = "tarveloCaptions";
} // namespace

Captions::Captions(QObject *parent)
    : QObject(parent)
{
}

void Captions::setUpEngine(QQmlEngine &engine)
{
    lendToEngine(engine, kEngineCaptions, this);
}

Captions *CaptionsForQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qobject_cast<Captions *>(lentToEngine(engine, kEngineCaptions));
}

namespace {

// The shipped captions are some tens of kilobytes.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

std::optional<CaptionTexts> readJson(const QByteArray &bytes, QString *why)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) {
        *why = QStringLiteral("is not a JSON object of captions");
        return std::nullopt;
    }
    CaptionTexts texts;
    const QJsonObject all = doc.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject variants = it.value().toObject();
        QList<std::pair<QString, QString>> byLang;
        byLang.reserve(variants.size());
        for (auto v = variants.begin(); v != variants.end(); ++v)
            byLang.emplaceBack(v.key(), v.value().toString());
        texts.insert(it.key(), byLang);
    }
    return texts;
}

std::optional<CaptionTexts> readFile(const QString &path, QString *why)
{
    const bool binary = path.endsWith(QLatin1String(".bin"));
    // Stored uncompressed in the app's resources, the binary captions are
    // read where they lie, their texts never copied.
    if (const QResource resource(path);
        binary && resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return BinaryCaptions::read(QByteArrayView(resource.data(), resource.size()), PackedTables::Strings::InPlace, why);
    QByteArray bytes;
    const BoundedFile::Result read = BoundedFile::read(path, kMaxBytes, &bytes);
    if (read != BoundedFile::Result::Ok) {
        *why = BoundedFile::describe(read, kMaxBytes);
        return std::nullopt;
    }
    return binary ? BinaryCaptions::read(bytes, PackedTables::Strings::Copied, why) : readJson(bytes, why);
}

} // namespace

QString Captions::fileIn(const QString &contentRoot)
{
    const QString binary = QStringLiteral("captions/captions.bin");
    return QFileInfo::exists(contentRoot + QLatin1Char('/') + binary) ? binary : QStringLiteral("captions/captions.json");
}

bool Captions::load(const QString &path, QString *why)
{
    QString error;
    std::optional<CaptionTexts> texts = readFile(path, &error);
    if (!texts) {
        if (why)
            *why = error;
        return false;
    }
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        for (auto &[lang, text] : *it)
            text = withLoneMarksShown(text);
        m_texts.insert(it.key(), *it);
    }
    return true;
}

QString Captions::text(const QString &key, const QString &lang) const
{
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return key;
    const auto in = [&it](QStringView wanted, const QString &absent) {
        for (const auto &[variant, text] : *it)
            if (variant == wanted)
                return text;
        return absent;
    };
    const QString inLang = in(lang, QString());
    return inLang.isEmpty() ? in(u"en", key) : inLang;
}

QString Captions::fontFamily(const QString &lang)
{
    if (lang == QLatin1String("hi"))
        return QStringLiteral("Noto Sans Devanagari");
    if (lang == QLatin1String("ur"))
        return QStringLiteral("Tarvelo Nastaliq");
    return QStringLiteral("Noto Sans");
}


} // namespace tarvelo
