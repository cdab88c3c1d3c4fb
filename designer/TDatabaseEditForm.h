#pragma once

#include "core/script/IVariablesEditor.h"

#include <QDialog>

#include <memory>

class IConnectionFrame;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TConnection;
class TJuxScriptDatabase;
class TJuxtornScript;

// The dialog of one script database: its name, its connection kind with
// the kind's settings frame, and a comment. OK closes it only when the
// connection opens with the settings shown. The script's variables are
// offered in the frame's editor popup.
class TDatabaseEditForm : public QDialog, public IVariablesEditor
{
    Q_OBJECT

public:
    explicit TDatabaseEditForm(TJuxtornScript *Script, QWidget *parent = nullptr);
    ~TDatabaseEditForm() override;

    QLineEdit *eName = nullptr;
    QComboBox *eConnectionType = nullptr;
    QLineEdit *eComment = nullptr;
    QWidget *pnlFrame = nullptr;
    QPushButton *btnTest = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    // Shows the database for editing: the name fixed, its kind chosen and
    // the frame filled from a copy of its connection.
    void SetEditMode(const TJuxScriptDatabase &Database);
    bool EditMode() const { return m_editMode; }

    // The class name of the chosen kind; empty when none is chosen.
    QString ConnectionClassName() const;
    // Chooses a kind by class name, as the user would.
    void SelectConnectionClass(const QString &ClassName);
    // The dialog's connection, holding the frame's settings once opened;
    // nullptr without a kind.
    TConnection *Connection() const { return m_connection.get(); }
    IConnectionFrame *Frame() const { return m_frame; }

    void TestClick();
    void OkClick();

    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) override;

private:
    void CreateFrame(const TConnection *Source);
    void ShowFrameError(const QString &message);
    void DropFrame();
    void AttachEditorPopups(QWidget *frame);
    void OpenConnection(bool ShowSuccess);

    TJuxtornScript *m_script;
    bool m_editMode = false;
    std::unique_ptr<TConnection> m_connection;
    IConnectionFrame *m_frame = nullptr;
    QWidget *m_frameWidget = nullptr;
};
