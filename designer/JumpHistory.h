#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The way Back and Forward go through the actions the user visited: their
// names, newest first, and the place Back and Forward have reached.
class JumpHistory
{
public:
    // Whether an action of that name still exists.
    using Exists = std::function<bool(const QString &name)>;

    const QStringList &Names() const { return m_names; }

    // A new visit: the name goes to the front and the way back starts there.
    void Record(const QString &name);
    void Clear();

    // The nearest existing name one step older (Back) or newer (Forward),
    // whose place becomes the position; names of actions that are gone drop
    // out on the way. Empty when there is none.
    QString Back(const Exists &exists);
    QString Forward(const Exists &exists);

private:
    QString step(int step, const Exists &exists);

    QStringList m_names;
    int m_position = 0;
};
