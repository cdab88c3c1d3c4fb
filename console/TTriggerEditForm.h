#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TJuxtornServerFile;
class TJuxtornTrigger;

// The common trigger editor: pages "General", "Runtime" and "Error" over
// the settings every trigger has. Each kind of trigger has an editor derived
// from it, registered with the kind. The caller sets the public fields and
// calls Execute; OK checks the input and writes the controls into the
// trigger, which is changed only when every check passed.
class TTriggerEditForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTriggerEditForm(QWidget *parent = nullptr);

    TJuxtornTrigger *Trigger = nullptr;
    bool NewTrigger = false;
    QString OldName;
    TJuxtornServerFile *ActiveServerFile = nullptr;

    // Shows the editor modally for Trigger; the dialog's result.
    int Execute();

    void accept() override;
    // Cancel also takes back the project that showing a later page wrote
    // into the trigger.
    void reject() override;

protected:
    // Validates the fields; raises to cancel the confirmation. A derived
    // editor calls the inherited operation first (as with the next two).
    virtual void CheckInput();
    virtual void LoadFromTrigger();
    virtual void SaveToTrigger();
    // A page after "Runtime" was shown.
    virtual void PageChanged();

    // A new page of a derived editor, after the base pages.
    QFormLayout *AddPage(const QString &Title, const QString &Section);
    QFormLayout *RuntimeLayout() const { return m_runtimeLayout; }

private:
    QWidget *MakeGeneralPage();
    QWidget *MakeRuntimePage();
    QWidget *MakeErrorPage();
    void CurrentPageChanged(int index);
    void BrowseProject();
    void TestMail();

    QString m_projectAtStart;
    QTabWidget *m_pages;
    QFormLayout *m_runtimeLayout = nullptr;
    int m_runtimePage = 1;
    QLineEdit *m_name;
    QLineEdit *m_description;
    QPlainTextEdit *m_comment;
    QLabel *m_kindImage;
    QPlainTextEdit *m_help;
    QCheckBox *m_enabled;
    QLineEdit *m_project;
    QMenu *m_projectMenu;
    QLineEdit *m_host;
    QLineEdit *m_port;
    QLineEdit *m_userName;
    QLineEdit *m_password;
    QComboBox *m_tls;
    QLineEdit *m_sendTo;
    QCheckBox *m_authenticate;
    QCheckBox *m_errorMail;
};
