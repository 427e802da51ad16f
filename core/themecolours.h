#pragma once

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

// The colours every screen is drawn in, those of the paper chosen: QML's
// `Colours` singleton, lent to each engine by the composition root
// (setUpEngine). It starts on the day paper, the app's own; the paper
// themes change it as a whole.
class ThemeColours : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QColor paper READ paper NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor sheet READ sheet NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor cardPressed READ cardPressed NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(QColor edge READ edge NOTIFY changed)
    Q_PROPERTY(QColor inkSoft READ inkSoft NOTIFY changed)
    Q_PROPERTY(QColor inkMuted READ inkMuted NOTIFY changed)
    Q_PROPERTY(QColor heading READ heading NOTIFY changed)
    Q_PROPERTY(QColor bar READ bar NOTIFY changed)
    Q_PROPERTY(QColor button READ button NOTIFY changed)
    Q_PROPERTY(QColor buttonPressed READ buttonPressed NOTIFY changed)
    Q_PROPERTY(QColor buttonEdge READ buttonEdge NOTIFY changed)
    Q_PROPERTY(QColor buttonInk READ buttonInk NOTIFY changed)
    Q_PROPERTY(QColor gold READ gold NOTIFY changed)
    Q_PROPERTY(QColor frameGold READ frameGold NOTIFY changed)
    Q_PROPERTY(QColor frameFill READ frameFill NOTIFY changed)
    Q_PROPERTY(QColor highlight READ highlight NOTIFY changed)
    Q_PROPERTY(QColor startTop READ startTop NOTIFY changed)
    Q_PROPERTY(QColor startBottom READ startBottom NOTIFY changed)
    Q_PROPERTY(QColor startTitle READ startTitle NOTIFY changed)
    Q_PROPERTY(QColor startInk READ startInk NOTIFY changed)
    Q_PROPERTY(QColor chosen READ chosen NOTIFY changed)
    Q_PROPERTY(QColor chosenInk READ chosenInk NOTIFY changed)
    Q_PROPERTY(QColor field READ field NOTIFY changed)
    Q_PROPERTY(QColor fieldInk READ fieldInk NOTIFY changed)
    Q_PROPERTY(QColor creditsTop READ creditsTop NOTIFY changed)
    Q_PROPERTY(QColor creditsBottom READ creditsBottom NOTIFY changed)
    Q_PROPERTY(QColor creditsStar READ creditsStar NOTIFY changed)
    Q_PROPERTY(QColor creditsInk READ creditsInk NOTIFY changed)
    Q_PROPERTY(QColor stripStart READ stripStart NOTIFY changed)
    Q_PROPERTY(QColor stripEnd READ stripEnd NOTIFY changed)
    Q_PROPERTY(QColor badgeInk READ badgeInk NOTIFY changed)
    Q_PROPERTY(QColor chosenSoft READ chosenSoft NOTIFY changed)
    Q_PROPERTY(QColor alert READ alert NOTIFY changed)

public:
    explicit ThemeColours(QObject *parent = nullptr);

    // Makes these the colours `engine`'s QML sees.
    void setUpEngine(QQmlEngine &engine);

    // A paper as the content pack gives it: its id, paper, text, rule
    // colours by rule number and the screen colours. What it lacks keeps
    // the day's colour.
    void apply(const QJsonObject &theme);

    QString name() const { return m_name; }
    QColor paper() const { return role(u"paper"); }
    QColor ink() const { return role(u"text"); }
    QColor window() const { return role(u"window"); }
    QColor surface() const { return role(u"surface"); }
    QColor sheet() const { return role(u"sheet"); }
    QColor card() const { return role(u"card"); }
    QColor cardPressed() const { return role(u"cardPressed"); }
    QColor tint() const { return role(u"tint"); }
    QColor edge() const { return role(u"edge"); }
    QColor inkSoft() const { return role(u"inkSoft"); }
    QColor inkMuted() const { return role(u"inkMuted"); }
    QColor heading() const { return role(u"heading"); }
    QColor bar() const { return role(u"bar"); }
    QColor button() const { return role(u"button"); }
    QColor buttonPressed() const { return role(u"buttonPressed"); }
    QColor buttonEdge() const { return role(u"buttonEdge"); }
    QColor buttonInk() const { return role(u"buttonInk"); }
    QColor gold() const { return role(u"gold"); }
    QColor frameGold() const { return role(u"frameGold"); }
    QColor frameFill() const { return role(u"frameFill"); }
    QColor highlight() const { return role(u"highlight"); }
    // The start screen: its field from top to foot, its title and captions,
    // and the gold of its chief button and of the language chosen, which
    // every gold button shares, with the dark ink of the captions on it.
    QColor startTop() const { return role(u"startTop"); }
    QColor startBottom() const { return role(u"startBottom"); }
    QColor startTitle() const { return role(u"startTitle"); }
    QColor startInk() const { return role(u"startInk"); }
    QColor chosen() const { return role(u"chosen"); }
    QColor chosenInk() const { return role(u"chosenInk"); }
    // The fields text is typed in.
    QColor field() const { return role(u"field"); }
    QColor fieldInk() const { return role(u"fieldInk"); }
    // The credits screen: its field from top to foot (its middle is the
    // start screen's top), its stars and the captions on it.
    QColor creditsTop() const { return role(u"creditsTop"); }
    QColor creditsBottom() const { return role(u"creditsBottom"); }
    QColor creditsStar() const { return role(u"creditsStar"); }
    QColor creditsInk() const { return role(u"creditsInk"); }
    // The more-apps strip behind its tiles, from its start to its end.
    QColor stripStart() const { return role(u"stripStart"); }
    QColor stripEnd() const { return role(u"stripEnd"); }
    // A chapter's badge on the contents (the share known by heart).
    QColor badgeInk() const { return role(u"badgeInk"); }
    // A chosen row or choice stands on `heading`, its caption in `card`,
    // a second line in this.
    QColor chosenSoft() const { return role(u"chosenSoft"); }
    // What is overdue, in a list row.
    QColor alert() const { return role(u"alert"); }

    // The paper's colour of a tajweed rule; invalid for a rule it has none
    // for (the pack's own colour then stands).
    Q_INVOKABLE QColor rule(int rule) const { return m_rules.value(rule); }
    const QHash<int, QColor> &rules() const { return m_rules; }
    // A rule's colour for a swatch: the paper's, or `own` (the pack's) where
    // the paper has none or the rule is left in ink (`own` empty).
    Q_INVOKABLE QString swatch(int rule, const QString &own) const
    {
        const QColor colour = m_rules.value(rule);
        return own.isEmpty() || !colour.isValid() ? own : colour.name();
    }

signals:
    void changed();

private:
    QColor role(QStringView name) const { return m_roles.value(name.toString()); }

    QString m_name;
    QHash<QString, QColor> m_roles;
    QHash<int, QColor> m_rules;
};

// QML's `Colours` singleton: the colours the composition root gave the engine.
struct ThemeColoursForQml
{
    Q_GADGET
    QML_FOREIGN(tarvelo::ThemeColours)
    QML_NAMED_ELEMENT(Colours)
    QML_SINGLETON
public:
    static ThemeColours *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace tarvelo
