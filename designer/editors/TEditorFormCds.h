#pragma once

#include "designer/editors/TActionEditFrame.h"

#include <QComboBox>

class QLineEdit;
class QToolButton;
class TqzValueListEditor;

// A combo box that tells before its list drops down, so the list can be
// filled at that moment.
class DropDownComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void DroppingDown();
};

// The base of the cloud database storage editors: "Details" with the
// section "CDS table" (server, database id, user name, password). The
// database id's list is the service's tables, fetched each time it drops
// down. The editor notes the id at load and whenever it checks it; an
// iterating action saves with the field names of its current table (its
// Variables), fetched when the id changed since, so opening and leaving an
// editor never contacts the service. All service calls run here on the user-interface thread
// with the boxes' current texts.
class TEditorFormCds : public TActionEditFrame
{
    Q_OBJECT

public:
    QWidget *Details = nullptr;
    QLineEdit *eServer = nullptr;
    DropDownComboBox *eDatabaseId = nullptr;
    QLineEdit *eUsername = nullptr;
    QLineEdit *ePassword = nullptr;

    void eDatabaseIdDropDown();
    // Whether the id differs from the one last noted; notes it and, for an
    // iterating action, fetches its Variables.
    bool DatabaseIdChanged();
    // The iterating action's Variables := the current table's field names.
    void RefreshReturnedValues();

protected:
    explicit TEditorFormCds(QWidget *parent);

    // The field names of the current table.
    QStringList FieldNames(bool AddUniqueId) const;
    bool IsIterating() const;

    // A refresh button with the hint every one of them has.
    QToolButton *NewRefreshButton(QWidget *parent, const std::function<void()> &refresh);
    // Runs a step whose service failure is shown, not raised.
    static void Showing(const std::function<void()> &step);

    EditorBindings Bindings() const override;
    void SetNewActionDefaults() override;
    void LoadFromAction() override;
    void SaveToAction() override;

    QString m_oldDatabaseId;
};

// The members whose page holds a value list of field names and values
// (contains, equal, not equal, find: with "unique_id"; add, update:
// without). The list is rebuilt from the service's field names when its
// page is shown (only after the id changed or while it is empty), on F5
// and on the refresh button; typed values stay with their names.
class TEditorFormCdsValueList : public TEditorFormCds
{
    Q_OBJECT

public:
    TqzValueListEditor *eList = nullptr;
    QWidget *ListPage = nullptr;

    void Rebuild(bool Forced);
    void SpeedButton1Click();
    bool eventFilter(QObject *watched, QEvent *event) override;

    struct ListSpec
    {
        QString PageName;
        QString PageCaption;
        QString Section;
        QString ControlName;
        QString Property;
        QString ValueTitle;
        bool SearchList; // field names with "unique_id"; the button also refreshes Variables
    };

protected:
    TEditorFormCdsValueList(const ListSpec &spec, QWidget *parent);

    EditorBindings Bindings() const override;

private:
    ListSpec m_spec;
};

class TEditorFormCdsTable : public TEditorFormCds
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsTable(QWidget *parent = nullptr);
};

class TEditorFormCdsContains : public TEditorFormCdsValueList
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsContains(QWidget *parent = nullptr);
};

class TEditorFormCdsEqual : public TEditorFormCdsValueList
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsEqual(QWidget *parent = nullptr);
};

class TEditorFormCdsNotEqual : public TEditorFormCdsValueList
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsNotEqual(QWidget *parent = nullptr);
};

class TEditorFormCdsFind : public TEditorFormCdsValueList
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsFind(QWidget *parent = nullptr);

protected:
    EditorBindings Bindings() const override;
};

class TEditorFormCdsAdd : public TEditorFormCdsValueList
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsAdd(QWidget *parent = nullptr);
};

class TEditorFormCdsUpdate : public TEditorFormCdsValueList
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsUpdate(QWidget *parent = nullptr);

protected:
    EditorBindings Bindings() const override;
};

// Distinct and maximum: the field box on "Details" with its refresh button.
class TEditorFormCdsField : public TEditorFormCds
{
    Q_OBJECT

public:
    QComboBox *eField = nullptr;
    virtual void SpeedButton1Click() = 0;

protected:
    explicit TEditorFormCdsField(QWidget *parent);
    EditorBindings Bindings() const override;
};

class TEditorFormCdsDistinct : public TEditorFormCdsField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsDistinct(QWidget *parent = nullptr);
    // Variables refreshed; the field list := them, "unique_id" included.
    void SpeedButton1Click() override;
};

class TEditorFormCdsMax : public TEditorFormCdsField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsMax(QWidget *parent = nullptr);
    // The field list := the table's field names without "unique_id".
    void SpeedButton1Click() override;
};

class TEditorFormCdsDelete : public TEditorFormCds
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCdsDelete(QWidget *parent = nullptr);

protected:
    EditorBindings Bindings() const override;
};
