#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include "core/captionfit.h"

namespace tarvelo {

// A caption's fit for QML (see CaptionFit): the text item binds its inputs
// here and takes its size, line height and paddings back. The fit is worked
// out once the item is complete and then again after its inputs change, at
// the first read after it. A change is told from the event loop, once for
// all inputs changed together (a new language brings a new text, font and
// alignment one after another), and never from inside the binding that set
// an input: the fit sets the item's font, which the bindings of the family
// and the boldness read.
class CaptionLayout : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER m_text WRITE setText NOTIFY inputChanged)
    Q_PROPERTY(QString family MEMBER m_family WRITE setFamily NOTIFY inputChanged)
    Q_PROPERTY(bool bold MEMBER m_bold WRITE setBold NOTIFY inputChanged)
    Q_PROPERTY(int size MEMBER m_size WRITE setSize NOTIFY inputChanged)
    Q_PROPERTY(int minimumSize MEMBER m_minimumSize WRITE setMinimumSize NOTIFY inputChanged)
    Q_PROPERTY(double width MEMBER m_width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(double height MEMBER m_height WRITE setHeight NOTIFY inputChanged)
    Q_PROPERTY(bool wraps MEMBER m_wraps WRITE setWraps NOTIFY inputChanged)
    // The text item's effective horizontal alignment with its vertical one.
    Q_PROPERTY(int alignment MEMBER m_alignment WRITE setAlignment NOTIFY inputChanged)

    Q_PROPERTY(int pixelSize READ pixelSize NOTIFY fitChanged)
    Q_PROPERTY(bool fits READ fits NOTIFY fitChanged)
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY fitChanged)
    Q_PROPERTY(int lines READ lines NOTIFY fitChanged)
    Q_PROPERTY(bool wrapped READ wrapped NOTIFY fitChanged)
    Q_PROPERTY(double topPadding READ topPadding NOTIFY fitChanged)
    Q_PROPERTY(double bottomPadding READ bottomPadding NOTIFY fitChanged)
    Q_PROPERTY(double leftPadding READ leftPadding NOTIFY fitChanged)
    Q_PROPERTY(double rightPadding READ rightPadding NOTIFY fitChanged)

public:
    explicit CaptionLayout(QObject *parent = nullptr) : QObject(parent) {}

    void setText(const QString &v) { set(m_text, v); }
    void setFamily(const QString &v) { set(m_family, v); }
    void setBold(bool v) { set(m_bold, v); }
    void setSize(int v) { set(m_size, v); }
    void setMinimumSize(int v) { set(m_minimumSize, v); }
    void setWidth(double v) { set(m_width, v); }
    void setHeight(double v) { set(m_height, v); }
    void setWraps(bool v) { set(m_wraps, v); }
    void setAlignment(int v) { set(m_alignment, v); }

    int pixelSize() const { return fit().pixelSize; }
    bool fits() const { return fit().fits; }
    double lineHeight() const { return fit().lineHeight; }
    int lines() const { return fit().lines; }
    bool wrapped() const { return fit().wrapped; }
    double topPadding() const { return fit().topPadding; }
    double bottomPadding() const { return fit().bottomPadding; }
    double leftPadding() const { return fit().leftPadding; }
    double rightPadding() const { return fit().rightPadding; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputChanged();
    void fitChanged();

private:
    template<typename T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        m_dirty = true;
        emit inputChanged();
        if (m_complete && !m_told) {
            m_told = true;
            QMetaObject::invokeMethod(this, &CaptionLayout::tell, Qt::QueuedConnection);
        }
    }
    void tell();
    CaptionRequest request() const;
    // Sets the text item this fit sits in in its font alone where that font
    // has every letter of the text (see withFallbackOnlyWhereNeeded), and
    // measures it so.
    void settleFont();
    const CaptionFit &fit() const;

    QString m_text;
    QString m_family;
    bool m_bold = false;
    int m_size = 30;
    int m_minimumSize = 10;
    double m_width = 0;
    double m_height = 0;
    bool m_wraps = true;
    int m_alignment = Qt::AlignCenter;
    bool m_complete = false;
    bool m_told = false;
    bool m_alone = false;
    mutable bool m_dirty = true;
    mutable CaptionFit m_fit;
};

} // namespace tarvelo
