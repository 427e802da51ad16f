#include "themecolours.h"

#include "core/engineobjects.h"

#include <QJsonObject>

namespace tarvelo {

namespace {
const char *const kEngineColours = "tarvelo.colours";

// The day paper: the colours the app was drawn in before it had papers to
// choose from, and what stands until the content pack's are read.
const QHash<QString, QColor> &dayRoles()
{
    static const QHash<QString, QColor> roles = {
        {QStringLiteral("paper"), QColor(0xff, 0xfa, 0xf0)},   {QStringLiteral("text"), QColor(0x1d, 0x2a, 0x24)},
        {QStringLiteral("window"), QColor(0x1d, 0x2a, 0x24)},  {QStringLiteral("surface"), QColor(0xf7, 0xf1, 0xe3)},
        {QStringLiteral("sheet"), QColor(0xff, 0xfd, 0xf6)},   {QStringLiteral("card"), QColor(0xff, 0xff, 0xff)},
        {QStringLiteral("cardPressed"), QColor(0xef, 0xe6, 0xcf)}, {QStringLiteral("tint"), QColor(0xf3, 0xec, 0xda)},
        {QStringLiteral("edge"), QColor(0xd8, 0xcc, 0xb0)},    {QStringLiteral("inkSoft"), QColor(0x5b, 0x4a, 0x1f)},
        {QStringLiteral("inkMuted"), QColor(0x5d, 0x6b, 0x64)}, {QStringLiteral("heading"), QColor(0x1f, 0x5c, 0x45)},
        {QStringLiteral("bar"), QColor(0x1f, 0x5c, 0x45)},     {QStringLiteral("button"), QColor(0x3d, 0x8a, 0x66)},
        {QStringLiteral("buttonPressed"), QColor(0x2f, 0x6b, 0x4f)}, {QStringLiteral("buttonEdge"), QColor(0x24, 0x53, 0x3d)},
        {QStringLiteral("buttonInk"), QColor(0xff, 0xff, 0xff)}, {QStringLiteral("gold"), QColor(0xc9, 0xa9, 0x4f)},
        {QStringLiteral("frameGold"), QColor(0xb8, 0x93, 0x3a)}, {QStringLiteral("frameFill"), QColor(0xe8, 0xf1, 0xe9)},
        {QStringLiteral("highlight"), QColor(0xf3, 0xe2, 0xa4)},
        {QStringLiteral("startTop"), QColor(0x1f, 0x5c, 0x45)}, {QStringLiteral("startBottom"), QColor(0x0f, 0x33, 0x26)},
        {QStringLiteral("startTitle"), QColor(0xf3, 0xd9, 0x8b)}, {QStringLiteral("startInk"), QColor(0xfd, 0xf6, 0xe3)},
        {QStringLiteral("chosen"), QColor(0xc9, 0xa2, 0x27)}, {QStringLiteral("chosenInk"), QColor(0x0b, 0x2a, 0x1f)},
        {QStringLiteral("field"), QColor(0xff, 0xff, 0xff)},
        {QStringLiteral("fieldInk"), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("creditsTop"), QColor(0x17, 0x3f, 0x31)},
        {QStringLiteral("creditsBottom"), QColor(0x12, 0x30, 0x2a)},
        {QStringLiteral("creditsStar"), QColor(0x2f, 0x7a, 0x5c)},
        {QStringLiteral("creditsInk"), QColor(0xf7, 0xf1, 0xe3)},
        {QStringLiteral("stripStart"), QColor(0xe9, 0xdf, 0xc4)},
        {QStringLiteral("stripEnd"), QColor(0xdf, 0xe9, 0xdc)},
        {QStringLiteral("badgeInk"), QColor(0x2f, 0x7d, 0x55)}, {QStringLiteral("chosenSoft"), QColor(0xe8, 0xf2, 0xec)},
        {QStringLiteral("alert"), QColor(0xb3, 0x43, 0x2f)},
    };
    return roles;
}

void takeColour(QHash<QString, QColor> &roles, const QString &name, const QJsonValue &value)
{
    if (const QColor colour(value.toString()); colour.isValid())
        roles.insert(name, colour);
}
} // namespace

ThemeColours::ThemeColours(QObject *parent)
    : QObject(parent)
    , m_name(QStringLiteral("day"))
    , m_roles(dayRoles())
{
}

void ThemeColours::setUpEngine(QQmlEngine &engine)
{
    lendToEngine(engine, kEngineColours, this);
}

ThemeColours *ThemeColoursForQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qobject_cast<ThemeColours *>(lentToEngine(engine, kEngineColours));
}

void ThemeColours::apply(const QJsonObject &theme)
{
    QHash<QString, QColor> roles = dayRoles();
    takeColour(roles, QStringLiteral("paper"), theme.value(u"paper"));
    takeColour(roles, QStringLiteral("text"), theme.value(u"text"));
    const QJsonObject screen = theme.value(u"screen").toObject();
    for (auto it = screen.begin(); it != screen.end(); ++it)
        if (roles.contains(it.key()))
            takeColour(roles, it.key(), it.value());
    QHash<int, QColor> rules;
    const QJsonObject ruleColours = theme.value(u"rules").toObject();
    for (auto it = ruleColours.begin(); it != ruleColours.end(); ++it)
        if (const QColor colour(it.value().toString()); colour.isValid() && it.key().toInt() > 0)
            rules.insert(it.key().toInt(), colour);
    m_name = theme.value(u"id").toString(QStringLiteral("day"));
    m_roles = std::move(roles);
    m_rules = std::move(rules);
    emit changed();
}

} // namespace tarvelo
