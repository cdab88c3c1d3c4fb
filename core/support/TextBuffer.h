#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QVarLengthArray>

// Collects a short text on the stack and makes one QString of it at the
// end: the formatters write values character by character, and a QString
// growing that way costs an allocation check per character.
class TextBuffer
{
public:
    TextBuffer &operator+=(char16_t c)
    {
        m_data.append(c);
        return *this;
    }
    TextBuffer &operator+=(QChar c) { return *this += c.unicode(); }
    TextBuffer &operator+=(QLatin1Char c) { return *this += char16_t(uchar(c.toLatin1())); }
    TextBuffer &operator+=(QStringView text)
    {
        m_data.append(reinterpret_cast<const char16_t *>(text.data()), text.size());
        return *this;
    }
    TextBuffer &operator+=(const QString &text) { return *this += QStringView(text); }
    TextBuffer &operator+=(QLatin1StringView text)
    {
        for (char c : text)
            m_data.append(char16_t(uchar(c)));
        return *this;
    }

    QString toString() const
    {
        return QString(reinterpret_cast<const QChar *>(m_data.constData()), m_data.size());
    }

private:
    QVarLengthArray<char16_t, 128> m_data;
};
