#include "captions.h"

#include "core/captionsforqml.h"
#include "core/engineobjects.h"
#include "core/interfacetext.h"
#include "platform/boundedfile.h"

#include <QJsonDocument>
#include <QJsonObject>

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

bool Captions::load(const QString &path, QString *why)
{
    // The shipped captions are some tens of kilobytes.
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    QByteArray bytes;
    const BoundedFile::Result read = BoundedFile::read(path, kMaxBytes, &bytes);
    if (read != BoundedFile::Result::Ok) {
        if (why)
            *why = BoundedFile::describe(read, kMaxBytes);
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) {
        if (why)
            *why = QStringLiteral("is not a JSON object of captions");
        return false;
    }
    const QJsonObject all = doc.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject variants = it.value().toObject();
        QList<std::pair<QString, QString>> byLang;
        byLang.reserve(variants.size());
        for (auto v = variants.begin(); v != variants.end(); ++v)
            byLang.emplaceBack(v.key(), withLoneMarksShown(v.value().toString()));
        m_texts.insert(it.key(), byLang);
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
