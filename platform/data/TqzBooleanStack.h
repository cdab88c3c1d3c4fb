#pragma once

#include <QList>

// The value stack of filter evaluation: sized once per evaluation, one slot
// per compiled element, so pushing never allocates.
class TqzBooleanStack
{
public:
    int Length() const { return int(m_stack.size()); }
    // Resizes the stack and empties it.
    void SetLength(int Length)
    {
        m_stack.resize(Length);
        m_position = 0;
    }
    int Position() const { return m_position; }
    void Reset() { m_position = 0; }
    void Push(bool Value) { m_stack[m_position++] = Value; }
    bool Pop() { return m_stack[--m_position]; }

private:
    QList<bool> m_stack;
    int m_position = 0;
};
