#pragma once

#include "core/gui/IqzEditor.h"

#include <QCheckBox>
#include <QPointer>

// A check box that moves the focus on with Enter (to NextControl, or else
// to the next control in the tab order) and keeps its state in an ini file.
// It shows the window colours, and the tooltip background while focused.
class TqzCheckBox : public QCheckBox, public IqzEditor
{
    Q_OBJECT

public:
    explicit TqzCheckBox(QWidget *parent = nullptr);
    explicit TqzCheckBox(const QString &text, QWidget *parent = nullptr);

    // Cleared by itself when that control is destroyed.
    QWidget *NextControl() const { return m_nextControl; }
    void SetNextControl(QWidget *control) { m_nextControl = control; }

    void SaveToIni(IniFile &Ini) const override;
    void LoadFromIni(const IniFile &Ini) override;
    void SetTabIndex(int Index) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setFocusColours(bool focused);
    QPointer<QWidget> m_nextControl;
};
