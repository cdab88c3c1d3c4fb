/*
 * Holds the choice in an exclusive button group whose ids are the item positions, so checkedId()
 * is the item index and -1 means none. Changing the items or columns replaces all buttons and then
 * restores the chosen position. Keys pressed on a button arrive through the event filter, those on
 * the group itself through keyPressEvent().
 */
#include "core/gui/TqzRadioGroup.h"

#include "core/files/IniFile.h"
#include "core/gui/EnterMovesFocus.h"
#include "core/gui/GuiTexts.h"
#include "core/gui/TabIndex.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

TqzRadioGroup::TqzRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    // A change of choice toggles two buttons; only the newly checked one is reported, so clearing
    // the choice emits nothing.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void TqzRadioGroup::SetItems(const QStringList &items)
{
    m_items = items;
    rebuildButtons();
}

void TqzRadioGroup::SetColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuildButtons();
}

void TqzRadioGroup::rebuildButtons()
{
    // Read first, because the old buttons take the choice with them.
    const int chosen = ItemIndex();
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    // Rounds up and fills column by column: 7 items in 3 columns give 3 rows, and item 4 lands in
    // row 1, column 1, counted from 0.
    const int rows = int((m_items.size() + m_columns - 1) / m_columns);
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(m_items.at(i), this);
        button->setObjectName(QStringLiteral("Item%1").arg(i));
        button->installEventFilter(this);
        m_group->addButton(button, i);
        m_layout->addWidget(button, i % qMax(rows, 1), i / qMax(rows, 1));
    }
    // The position is kept, not the text. Checking the new button emits itemIndexChanged even if
    // the position is the same.
    SetItemIndex(chosen < m_items.size() ? chosen : -1);
}

int TqzRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TqzRadioGroup::SetItemIndex(int index)
{
    // An index without a button, such as -1 or one past the end, clears the choice instead.
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No choice: lift the exclusivity for a moment to clear the checked one.
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QRadioButton *TqzRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

void TqzRadioGroup::SaveToIni(IniFile &Ini) const
{
    Ini.writeInteger(GuiTexts::MainSettingsSection, objectName(), ItemIndex());
}

void TqzRadioGroup::LoadFromIni(const IniFile &Ini)
{
    SetItemIndex(Ini.readInteger(GuiTexts::MainSettingsSection, objectName(), ItemIndex()));
}

void TqzRadioGroup::SetTabIndex(int Index)
{
    ApplyTabIndex(this, Index);
    // The buttons take the focus themselves, so the group's own policy does not cover them.
    for (QAbstractButton *button : m_group->buttons())
        button->setFocusPolicy(Index < 0 ? Qt::ClickFocus : Qt::StrongFocus);
}

bool TqzRadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps a handled key from the button.
    if (event->type() == QEvent::KeyPress
        && EnterMovesFocus(static_cast<QKeyEvent *>(event), this, m_nextControl))
        return true;
    return QGroupBox::eventFilter(watched, event);
}

void TqzRadioGroup::keyPressEvent(QKeyEvent *event)
{
    if (!EnterMovesFocus(event, this, m_nextControl))
        QGroupBox::keyPressEvent(event);
}
