#pragma once

#include <QString>

#include <array>
#include <utility>

// The last results of a function of one text, kept by each thread that
// declares one thread_local: runs repeat the same statements, and comparing
// a text costs less than working it out again. Only for functions whose
// result depends on nothing but the text. Holds Size texts, the oldest
// replaced first; a text longer than MaxTextSize is worked out every time,
// so that a thread does not hold large texts for long.
template<class Result, int Size = 8>
class ThreadTextMemo
{
public:
    static constexpr qsizetype MaxTextSize = 16 * 1024;

    template<class Compute>
    Result Get(const QString &Text, Compute &&compute)
    {
        if (Text.size() > MaxTextSize)
            return std::forward<Compute>(compute)(Text);
        for (const Slot &slot : m_slots) {
            if (slot.used && slot.text == Text)
                return slot.result;
        }
        Result result = std::forward<Compute>(compute)(Text);
        Slot &slot = m_slots[m_next];
        m_next = (m_next + 1) % Size;
        slot = Slot{true, Text, result};
        return result;
    }

private:
    struct Slot
    {
        bool used = false;
        QString text;
        Result result;
    };

    std::array<Slot, Size> m_slots;
    int m_next = 0;
};
