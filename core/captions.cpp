#include "captions.h"

#include "core/captionfit.h"
#include "core/interfacetext.h"

#include <QFile>

#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvelo {

Captions::Captions(QObject *parent)
    : QObject(parent)
{
}

bool Captions::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    const QJsonObject all = doc.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject variants = it.value().toObject();
        QHash<QString, QString> byLang;
        for (auto v = variants.begin(); v != variants.end(); ++v)
            byLang.insert(v.key(), withLoneMarksShown(v.value().toString()));
        m_texts.insert(it.key(), byLang);
    }
    return true;
}

QString Captions::text(const QString &key, const QString &lang) const
{
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return key;
    const QString inLang = it->value(lang);
    return inLang.isEmpty() ? it->value(QStringLiteral("en"), key) : inLang;
}

QString Captions::fontFamily(const QString &lang)
{
    if (lang == QLatin1String("hi"))
        return QStringLiteral("Noto Sans Devanagari");
    if (lang == QLatin1String("ur"))
        return QStringLiteral("Noto Nastaliq Urdu");
    return QStringLiteral("Noto Sans");
}

QVariantMap Captions::fit(const QString &text, const QString &family, bool bold, int wanted, double width,
                          double height, bool wraps, int alignment)
{
    CaptionRequest request;
    request.text = text;
    request.family = family;
    request.bold = bold;
    request.wanted = wanted;
    request.floor = std::max(10, wanted / 2);
    request.box = {width, height};
    request.wraps = wraps;
    request.alignment = Qt::Alignment(alignment);
    const CaptionFit fit = fitCaption(request);
    return {{QStringLiteral("pixelSize"), fit.pixelSize},
            {QStringLiteral("fits"), fit.fits},
            {QStringLiteral("lineHeight"), fit.lineHeight},
            {QStringLiteral("lines"), fit.lines},
            {QStringLiteral("topPadding"), fit.topPadding},
            {QStringLiteral("bottomPadding"), fit.bottomPadding},
            {QStringLiteral("leftPadding"), fit.leftPadding},
            {QStringLiteral("rightPadding"), fit.rightPadding}};
}

} // namespace tarvelo
