#pragma once

#include "core/gui/IqzEditor.h"

#include <QGroupBox>
#include <QPointer>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A group of radio buttons, one per item, of which at most one is chosen
// (ItemIndex, -1 for none). Like the check box it moves the focus on with
// Enter and keeps its choice in an ini file; its tab index also switches the
// tab stops of its buttons.
class TqzRadioGroup : public QGroupBox, public IqzEditor
{
    Q_OBJECT

public:
    explicit TqzRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const { return m_items; }
    void SetItems(const QStringList &items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    QRadioButton *Button(int index) const;

    QWidget *NextControl() const { return m_nextControl; }
    void SetNextControl(QWidget *control) { m_nextControl = control; }

    void SaveToIni(IniFile &Ini) const override;
    void LoadFromIni(const IniFile &Ini) override;
    void SetTabIndex(int Index) override;

signals:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuildButtons();

    QStringList m_items;
    int m_columns = 1;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QPointer<QWidget> m_nextControl;
};
