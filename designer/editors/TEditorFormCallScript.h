#pragma once

#include "designer/editors/TActionEditFrame.h"

#include <QStringList>

class AppendingStringGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidgetItem;
class TqzValueListEditor;

// The editor of a call of another script file: a search call passes
// parameter lines and names the fields of its result; a save call passes
// field = value pairs. Only the controls of the chosen call type show.
class TEditorFormCallScript : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCallScript(QWidget *parent = nullptr);

    QLineEdit *eSource = nullptr;
    QComboBox *eCallType = nullptr;
    QCheckBox *cbWait = nullptr;
    QLabel *lblParamsSearch = nullptr;
    QPlainTextEdit *eParamsSearch = nullptr;
    QLabel *lblParamsSave = nullptr;
    TqzValueListEditor *eParamsSave = nullptr;
    QLabel *lblResultFields = nullptr;
    AppendingStringGrid *eResultFields = nullptr;

    // The visibility rule: the search controls for "Search (script)", the
    // value list for "Save", neither without a choice.
    void eCallTypeChange();
    void btnBrowseFileClick();

protected:
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keepFieldsUnique(QTableWidgetItem *item);
    QStringList resultFieldRows() const;
    QStringList m_loadedResultFields;
};
