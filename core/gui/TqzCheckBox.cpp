/*
 * Stores the checked state under the widget's object name and recolours the box as the focus comes
 * and goes. A key press is offered to EnterMovesFocus() first and reaches QCheckBox only if that
 * declines it.
 */
#include "core/gui/TqzCheckBox.h"

#include "core/files/IniFile.h"
#include "core/gui/EnterMovesFocus.h"
#include "core/gui/GuiTexts.h"
#include "core/gui/TabIndex.h"

#include <QKeyEvent>

TqzCheckBox::TqzCheckBox(QWidget *parent)
    : TqzCheckBox(QString(), parent)
{
}

TqzCheckBox::TqzCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    // Lets Qt fill the background with the Window colour that setFocusColours() changes.
    setAutoFillBackground(true);
    setFocusColours(false);
}

void TqzCheckBox::SaveToIni(IniFile &Ini) const
{
    Ini.writeBool(GuiTexts::MainSettingsSection, objectName(), isChecked());
}

void TqzCheckBox::LoadFromIni(const IniFile &Ini)
{
    setChecked(Ini.readBool(GuiTexts::MainSettingsSection, objectName(), isChecked()));
}

void TqzCheckBox::SetTabIndex(int Index)
{
    ApplyTabIndex(this, Index);
}

void TqzCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (!EnterMovesFocus(event, this, m_nextControl))
        QCheckBox::keyPressEvent(event);
}

void TqzCheckBox::focusInEvent(QFocusEvent *event)
{
    setFocusColours(true);
    QCheckBox::focusInEvent(event);
}

void TqzCheckBox::focusOutEvent(QFocusEvent *event)
{
    setFocusColours(false);
    QCheckBox::focusOutEvent(event);
}

void TqzCheckBox::setFocusColours(bool focused)
{
    QPalette colours = palette();
    // Overwrites Window and WindowText but leaves the roles it reads from untouched, so the next
    // switch still finds the normal colours.
    colours.setColor(QPalette::Window,
                     colours.color(focused ? QPalette::ToolTipBase : QPalette::Base));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);
}
