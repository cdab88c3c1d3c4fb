/*
 * Saves the box's text, swaps the items with signals blocked, then looks the text up again by an
 * exact, case-sensitive match.
 */
#include "core/gui/RefreshComboVariables.h"

#include "core/script/TJuxtornScript.h"

#include <QComboBox>
#include <QSignalBlocker>

void RefreshComboVariables(TJuxtornScript &script, QComboBox *c)
{
    const QString kept = c->currentText();
    QStringList values;
    script.GetActionVariables(values);
    {
        // Refilling is no choice of the user's.
        const QSignalBlocker blocker(c);
        c->clear();
        c->addItems(values);
        // Without a match findText gives -1, which deselects and empties an editable box; its text
        // is then put back.
        c->setCurrentIndex(c->findText(kept, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (c->isEditable() && c->currentIndex() < 0)
            c->setEditText(kept);
    }
}
