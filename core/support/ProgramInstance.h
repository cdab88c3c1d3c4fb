#pragma once

#include <QMutex>

#include <optional>

// The program's one instance of a settings object: read when it is first
// asked for, unless one was installed before, and kept. Any thread may ask.
template <class Settings>
class ProgramInstance
{
public:
    // The installed settings, or those that read() gives now, kept from then.
    template <class Reader>
    Settings Get(Reader read)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_settings)
            m_settings = read();
        return *m_settings;
    }

    void Install(const Settings &settings)
    {
        QMutexLocker lock(&m_mutex);
        m_settings = settings;
    }

private:
    QMutex m_mutex;
    std::optional<Settings> m_settings;
};
