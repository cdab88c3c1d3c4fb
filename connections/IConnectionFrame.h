#pragma once

#include <QString>
#include <QVariant>

class QWidget;
class TConnection;

// A settings frame of a connection kind, as the headless side sees it. The
// frames themselves are widgets in connections/frames, which registers a
// factory per kind (ConnectionFrameFactory); programs without widgets
// register none.
class IConnectionFrame
{
public:
    virtual ~IConnectionFrame() = default;

    virtual TConnection *Connection() const = 0;
    virtual QWidget *Widget() = 0;

    // The frame's controls by the name of the setting they edit, so a kind
    // copies its settings in and out without knowing widgets: text boxes
    // answer text, check boxes a Boolean, lists the index chosen. A frame
    // without a control for that setting answers an invalid value and
    // ignores the write.
    virtual QVariant ControlValue(const QString &Setting) const
    {
        Q_UNUSED(Setting);
        return QVariant();
    }
    virtual void SetControlValue(const QString &Setting, const QVariant &Value)
    {
        Q_UNUSED(Setting);
        Q_UNUSED(Value);
    }
};
