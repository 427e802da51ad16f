#pragma once

#include "app/keys/keymap.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

// The list of the keys, opened with F1 or `?` on any screen: one row for each
// thing a key does, with the keys that do it, read from the key table so
// that the list and the keys never part.
class KeyList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    // The interface language when the list was opened.
    Q_PROPERTY(QString lang READ lang NOTIFY changed)
    // [{keys: "Page Down, Right", captionKey: "keyNextPage"}, …]
    Q_PROPERTY(QVariantList rows READ rowList CONSTANT)
public:
    struct Row
    {
        KeyCommand command;
        QString keys;
        QString captionKey;
    };

    // lang: the interface language now.
    explicit KeyList(std::function<QString()> lang, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    QString lang() const { return m_lang; }
    const QList<Row> &rows() const { return m_rows; }
    void toggle();
    void close();
    // Its close control and the area around it.
    Q_INVOKABLE void tap(const QString &control);

    // The rows of the key table, in the order the list shows them.
    static QList<Row> rowsOf(const QList<KeyBinding> &table);

signals:
    void changed();

private:
    QVariantList rowList() const;

    std::function<QString()> m_langNow;
    QList<Row> m_rows;
    bool m_visible = false;
    QString m_lang = QStringLiteral("en");
};

} // namespace tarvelo
