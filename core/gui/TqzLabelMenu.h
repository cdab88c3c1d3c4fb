#pragma once

#include <QMenu>
#include <QPointer>

class TqzLabel;

// The popup menu shared by every label without a menu of its own. Its only
// item copies the label's selected text, or its whole caption, to the
// clipboard.
class TqzLabelMenu : public QMenu
{
    Q_OBJECT

public:
    static TqzLabelMenu &Shared();

    // Opens the menu for label at a global position.
    void PopupFor(TqzLabel *label, const QPoint &globalPosition);
    // The label the menu was last opened on.
    TqzLabel *Label() const { return m_label; }
    void CopyLabelText();

private:
    TqzLabelMenu();
    QPointer<TqzLabel> m_label;
};
