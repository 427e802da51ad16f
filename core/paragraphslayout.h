#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace tarvelo {

// The one size for paragraphs set one under the other in a box (see
// fitParagraphs): each paragraph is a caption of its own that grows with its
// text, and the paragraphs share the largest size at which, `gap` apart, they
// all stand within the box's height.
class ParagraphsLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList paragraphs MEMBER m_paragraphs WRITE setParagraphs NOTIFY changed)
    Q_PROPERTY(QString family MEMBER m_family WRITE setFamily NOTIFY changed)
    Q_PROPERTY(int size MEMBER m_size WRITE setSize NOTIFY changed)
    Q_PROPERTY(int minimumSize MEMBER m_minimumSize WRITE setMinimumSize NOTIFY changed)
    Q_PROPERTY(double width MEMBER m_width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double height MEMBER m_height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(double gap MEMBER m_gap WRITE setGap NOTIFY changed)
    // The size each paragraph's caption asks for.
    Q_PROPERTY(int fittedSize READ fittedSize NOTIFY changed)

public:
    explicit ParagraphsLayout(QObject *parent = nullptr) : QObject(parent) {}

    void setParagraphs(const QStringList &v) { set(m_paragraphs, v); }
    void setFamily(const QString &v) { set(m_family, v); }
    void setSize(int v) { set(m_size, v); }
    void setMinimumSize(int v) { set(m_minimumSize, v); }
    void setWidth(double v) { set(m_width, v); }
    void setHeight(double v) { set(m_height, v); }
    void setGap(double v) { set(m_gap, v); }

    int fittedSize() const;

signals:
    void changed();

private:
    template<typename T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        m_dirty = true;
        emit changed();
    }

    QStringList m_paragraphs;
    QString m_family;
    int m_size = 30;
    int m_minimumSize = 10;
    double m_width = 0;
    double m_height = 0;
    double m_gap = 0;
    mutable bool m_dirty = true;
    mutable int m_fitted = 0;
};

} // namespace tarvelo
