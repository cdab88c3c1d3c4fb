#include "designer/JumpHistory.h"

void JumpHistory::Record(const QString &name)
{
    m_names.prepend(name);
    m_position = 0;
}

void JumpHistory::Clear()
{
    m_names.clear();
    m_position = 0;
}

QString JumpHistory::Back(const Exists &exists)
{
    return step(1, exists);
}

QString JumpHistory::Forward(const Exists &exists)
{
    return step(-1, exists);
}

QString JumpHistory::step(int step, const Exists &exists)
{
    const auto lastPlace = [this] { return int(m_names.size()) - 1; };
    int position = m_position + step;
    // The oldest name is the end of the way back: Back stays there.
    if (step > 0)
        position = qMin(position, lastPlace());
    while (position >= 0 && position < m_names.size()) {
        if (exists(m_names.at(position))) {
            m_position = position;
            return m_names.at(position);
        }
        m_names.removeAt(position);
        if (step > 0) {
            position = qMin(position, lastPlace());
        } else {
            // Dropping a newer name moves the older ones, the one shown now
            // among them, a place to the front; the position follows, so a
            // Forward that finds nothing leaves Back where it was.
            --m_position;
            position += step;
        }
    }
    m_position = qBound(0, m_position, qMax(lastPlace(), 0));
    return {};
}
