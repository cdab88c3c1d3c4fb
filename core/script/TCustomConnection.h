#pragma once

#include <QObject>
#include <QString>

#include <functional>

// What the script engine needs of a data connection: the connection kinds
// derive from it, a script database creates one by its registered class name
// and stores its published settings nested in the script. It is a plain
// persistent object, not a component, so the stored text writes its settings
// as "Connection.Name = value" lines.
class TCustomConnection : public QObject
{
    Q_OBJECT

public:
    // Passes a text setting through the owner's template expansion just
    // before the connection uses it.
    using ModifyStringEvent = std::function<void(QString &text)>;

    explicit TCustomConnection(QObject *parent = nullptr);
    ~TCustomConnection() override;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    // Closes the connection at the end of a run that went well. A kind that
    // can clear what a run leaves in a session keeps the open session for
    // the next run on this thread with the same settings; the others close,
    // as Close does. Either way the connection is closed afterwards.
    virtual void CloseAfterRun() { Close(); }

    ModifyStringEvent OnModifyString;

protected:
    // A setting as the connection should use it: through OnModifyString
    // when one is bound.
    QString ModifiedString(const QString &text) const;
};
