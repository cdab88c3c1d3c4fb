/*
 * Builds the pages shared by the trigger editors and runs one editing session over the trigger the
 * caller has set. Execute remembers the project, fills the controls and shows the dialog; from
 * then on values stay in the controls until OK, where checking comes before writing. The exception
 * is the project, which is written to the trigger as soon as a page after "Runtime" is shown, so
 * that such a page can work with it, and which Cancel puts back. Checks report by raising, and
 * RunCommand turns that into a result that keeps the dialog open.
 */
#include "console/TTriggerEditForm.h"

#include "console/ConsoleShell.h"
#include "console/ConsoleTexts.h"
#include "console/InputChecks.h"
#include "console/TriggerImages.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/files/StoredPath.h"
#include "server/ErrorMail.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A titled section holding a form, on a page of its own.
QWidget *sectionPage(const QString &section, QFormLayout **form)
{
    // The form goes into the box, and the page's own layout holds the box at index 0 and a stretch
    // at index 1. MakeGeneralPage relies on that order and on the layout being a QVBoxLayout.
    auto *page = new QWidget;
    auto *box = new QGroupBox(section);
    *form = new QFormLayout(box);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Returns the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template<class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Ignores case: "Nightly" and "NIGHTLY" count as the same name.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TTriggerEditForm::TTriggerEditForm(QWidget *parent)
    : QDialog(parent)
{
    m_pages = named(new QTabWidget, "ePages");
    m_pages->addTab(MakeGeneralPage(), ConsoleTexts::General);
    // The index is kept because it divides the pages: those up to it leave the trigger alone when
    // shown, later ones first receive the project.
    m_runtimePage = m_pages->addTab(MakeRuntimePage(), ConsoleTexts::Runtime);
    m_pages->addTab(MakeErrorPage(), ConsoleTexts::Error);
    // Connected after the base tabs are in, since adding the first tab makes it current and would
    // already emit the signal while no trigger is set.
    connect(m_pages, &QTabWidget::currentChanged, this, &TTriggerEditForm::CurrentPageChanged);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = named(buttons->addButton(ConsoleTexts::Ok, QDialogButtonBox::AcceptRole), "btnOK");
    ok->setDefault(true);
    named(buttons->addButton(ConsoleTexts::Cancel, QDialogButtonBox::RejectRole), "btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &TTriggerEditForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTriggerEditForm::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    resize(520, 420);
}

QWidget *TTriggerEditForm::MakeGeneralPage()
{
    QFormLayout *form = nullptr;
    QWidget *page = sectionPage(ConsoleTexts::TriggerDescription, &form);
    m_name = named(new QLineEdit, "eName");
    m_description = named(new QLineEdit, "eDescription");
    m_comment = named(new QPlainTextEdit, "eComment");
    m_comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_kindImage = named(new QLabel, "imgKind");
    form->addRow(ConsoleTexts::NameLabel, m_name);
    form->addRow(ConsoleTexts::DescriptionLabel, m_description);
    form->addRow(ConsoleTexts::CommentLabel, m_comment);

    auto *helpBox = new QGroupBox(ConsoleTexts::Help);
    auto *helpLayout = new QHBoxLayout(helpBox);
    m_help = named(new QPlainTextEdit, "eHelp");
    m_help->setReadOnly(true);
    m_help->setMaximumHeight(70);
    helpLayout->addWidget(m_kindImage, 0, Qt::AlignTop);
    helpLayout->addWidget(m_help);
    // Index 1 lies between the section box and the stretch, so the help stays directly below the
    // fields and the free space at the bottom.
    static_cast<QVBoxLayout *>(page->layout())->insertWidget(1, helpBox);
    return page;
}

QWidget *TTriggerEditForm::MakeRuntimePage()
{
    QWidget *page = sectionPage(ConsoleTexts::RuntimeOptions, &m_runtimeLayout);
    m_enabled = named(new QCheckBox(ConsoleTexts::Enabled), "cbEnabled");
    m_enabled->setChecked(true);
    m_project = named(new QLineEdit, "eProject");
    auto *browse = named(new QToolButton, "btnBrowse");
    browse->setText(ConsoleTexts::Browse);
    // BrowseProject runs inside RunCommand, as do the mail test and the confirmation, so an
    // exception is handled there and does not leave the slot.
    connect(browse, &QToolButton::clicked, this, [this] { RunCommand([this] { BrowseProject(); }); });

    m_projectMenu = new QMenu(this);
    named(m_projectMenu->addAction(ConsoleTexts::EditProject), "mnuEditProject");
    named(m_projectMenu->addAction(ConsoleTexts::NewProject), "mnuNewProject");
    named(m_projectMenu->addAction(ConsoleTexts::ShowInFolder), "mnuShowInFolder");
    // The actions come back in the order they were added, so the indexes below depend on the three
    // addAction calls above.
    const QList<QAction *> items = m_projectMenu->actions();
    // The project text is read when the item is chosen, so the command works on what the field
    // holds then, saved or not.
    connect(items[0], &QAction::triggered, this, [this] { EditProject(m_project->text()); });
    connect(items[1], &QAction::triggered, this, [] { NewProject(); });
    connect(items[2], &QAction::triggered, this, [this] { ShowProjectInFolder(m_project->text()); });
    auto *menuButton = named(new QToolButton, "btnProjectMenu");
    menuButton->setText(ConsoleTexts::ProjectMenu);
    connect(menuButton, &QToolButton::clicked, this, [this, menuButton] {
        // Opens the menu at the button's top right corner; popup takes screen coordinates, hence
        // the mapping.
        m_projectMenu->popup(menuButton->mapToGlobal(QPoint(menuButton->width(), 0)));
    });

    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(m_project);
    projectRow->addWidget(browse);
    projectRow->addWidget(menuButton);
    m_runtimeLayout->addRow(m_enabled);
    m_runtimeLayout->addRow(ConsoleTexts::ProjectLabel, projectRow);
    return page;
}

QWidget *TTriggerEditForm::MakeErrorPage()
{
    QFormLayout *form = nullptr;
    QWidget *page = sectionPage(ConsoleTexts::Error, &form);
    m_host = named(new QLineEdit, "eHost");
    m_port = named(new QLineEdit, "ePort");
    m_userName = named(new QLineEdit, "eUserName");
    m_password = named(new QLineEdit, "ePassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_tls = named(new QComboBox, "eTLS");
    // The item index is cast to TUseTLS and back, so the texts must stand in the order of the
    // enum's values.
    m_tls->addItems(ConsoleTexts::TlsModes);
    m_sendTo = named(new QLineEdit, "eSendTo");
    m_authenticate = named(new QCheckBox(ConsoleTexts::Authenticate), "cbAuthenticate");
    m_errorMail = named(new QCheckBox(ConsoleTexts::SendMailOnError), "cbErrorMail");
    auto *test = named(new QPushButton(ConsoleTexts::Test), "btnTest");
    connect(test, &QPushButton::clicked, this, [this] { RunCommand([this] { TestMail(); }); });
    form->addRow(ConsoleTexts::HostLabel, m_host);
    form->addRow(ConsoleTexts::PortLabel, m_port);
    form->addRow(ConsoleTexts::SenderLabel, m_userName);
    form->addRow(ConsoleTexts::PasswordLabel, m_password);
    form->addRow(ConsoleTexts::TlsLabel, m_tls);
    form->addRow(ConsoleTexts::ToLabel, m_sendTo);
    form->addRow(m_authenticate);
    form->addRow(m_errorMail);
    form->addRow(test);
    return page;
}

// With the three base tabs the count is 3, so the first new page goes to index 2 and "Error" moves
// to 3; a second page then goes to 3, after the first. The index of "Runtime" does not change,
// which keeps m_runtimePage valid.
QFormLayout *TTriggerEditForm::AddPage(const QString &Title, const QString &Section)
{
    QFormLayout *form = nullptr;
    // Before "Error", so the pages after "Runtime" keep their order.
    m_pages->insertTab(m_pages->count() - 1, sectionPage(Section, &form), Title);
    return form;
}

// Trigger must be set before the call, as it is used without a check. NewTrigger picks the
// caption, the start page and the first focus: a new trigger begins at its name, an existing one
// at its project.
int TTriggerEditForm::Execute()
{
    const QString kind = Trigger->GetTriggerDescription();
    setWindowTitle((NewTrigger ? ConsoleTexts::NewCaption : ConsoleTexts::EditCaption).arg(kind));
    m_kindImage->setPixmap(TriggerImages::Image(Trigger->GetImageIndex()).pixmap(32, 32));
    m_help->setPlainText(Trigger->GetHelp());
    // Taken before the dialog can write to the trigger, so reject has the value to return to.
    m_projectAtStart = Trigger->ScriptFileName();
    LoadFromTrigger();
    {
        // Choosing the start page is no page change by the user, so the tab widget's signals are
        // held back until this scope ends.
        const QSignalBlocker quiet(m_pages);
        m_pages->setCurrentIndex(NewTrigger ? 0 : m_runtimePage);
    }
    QWidget *first = NewTrigger ? static_cast<QWidget *>(m_name) : m_project;
    first->setFocus();
    return exec();
}

// The dialog closes just when both steps ran through. A check that raises skips SaveToTrigger and
// leaves the dialog open with the entered values.
void TTriggerEditForm::accept()
{
    if (RunCommand([this] {
            CheckInput();
            SaveToTrigger();
        }))
        QDialog::accept();
}

// Escape ends here too. The project is the one value that can have reached the trigger before OK,
// so nothing else needs restoring; the comparison avoids a needless write when it is unchanged.
void TTriggerEditForm::reject()
{
    if (Trigger && Trigger->ScriptFileName() != m_projectAtStart)
        Trigger->SetScriptFileName(m_projectAtStart);
    QDialog::reject();
}

// The checks run in order and the first one to fail raises, so one problem is reported at a time.
void TTriggerEditForm::CheckInput()
{
    const QString name = m_name->text();
    CheckRequiredEdit(m_name, ConsoleTexts::EnterName);
    CheckValidName(name, m_name);
    // The comparison with OldName keeps a trigger that was not renamed from being refused as its
    // own duplicate.
    if (name != OldName && ActiveServerFile && ActiveServerFile->TriggerByName(name))
        FailCheck(m_name, ConsoleTexts::TriggerExists);
    CheckRequiredEdit(m_project, ConsoleTexts::EnterProject);
    // Checked here, before anything is written, so a refused value leaves
    // the trigger as it was.
    CheckIntegerEdit(m_port);
    // Groups and triggers share one set of names, so a trigger may not take a group's name, even
    // in different case.
    if (name != OldName && ActiveServerFile) {
        for (const auto *group : ActiveServerFile->Groups()) {
            if (sameName(group->Name(), name))
                FailCheck(m_name, ConsoleTexts::DuplicateComponent.arg(name));
        }
    }
}

void TTriggerEditForm::LoadFromTrigger()
{
    m_name->setText(Trigger->Name());
    m_description->setText(Trigger->Description);
    m_enabled->setChecked(Trigger->Enabled());
    m_comment->setPlainText(Trigger->Comment().join(u'\n'));
    m_project->setText(Trigger->ScriptFileName());
    m_errorMail->setChecked(Trigger->ErrorMail);
    m_sendTo->setText(Trigger->SendTo);
    m_host->setText(Trigger->Host);
    m_port->setText(QString::number(Trigger->Port));
    m_userName->setText(Trigger->UserName);
    m_password->setText(Trigger->Password);
    m_authenticate->setChecked(Trigger->Authenticate);
    m_tls->setCurrentIndex(int(Trigger->TLS));
}

// Expects CheckInput to have passed, because the result of ReadInteger is not looked at. Derived
// editors call this first and then add their own values.
void TTriggerEditForm::SaveToTrigger()
{
    int port = 0;
    ReadInteger(m_port->text(), &port); // checked by CheckInput
    Trigger->setObjectName(m_name->text());
    Trigger->Description = m_description->text();
    Trigger->SetEnabled(m_enabled->isChecked());
    const QString comment = m_comment->toPlainText();
    // Splitting an empty text would give a list with one empty line, so no comment is stored as an
    // empty list. A text of two lines gives two entries, which loading joins again with a line
    // feed.
    Trigger->SetComment(comment.isEmpty() ? QStringList() : comment.split(u'\n'));
    Trigger->SetScriptFileName(m_project->text());
    Trigger->ErrorMail = m_errorMail->isChecked();
    Trigger->SendTo = m_sendTo->text();
    Trigger->Host = m_host->text();
    Trigger->Port = port;
    Trigger->UserName = m_userName->text();
    Trigger->Password = m_password->text();
    Trigger->Authenticate = m_authenticate->isChecked();
    // A combo box without a selection reports -1; qMax turns that into 0, the first mode.
    Trigger->TLS = TJuxtornTrigger::TUseTLS(qMax(0, m_tls->currentIndex()));
}

// Does nothing here; an editor whose page depends on the project overrides it.
void TTriggerEditForm::PageChanged()
{
}

// With "Runtime" at index 1, pages 0 and 1 return at once. From index 2 on, "Error" included, the
// project goes to the trigger first, so PageChanged finds the current one there.
void TTriggerEditForm::CurrentPageChanged(int index)
{
    if (index <= m_runtimePage)
        return;
    Trigger->SetScriptFileName(m_project->text());
    PageChanged();
}

void TTriggerEditForm::BrowseProject()
{
    const QString current = m_project->text();
    // Starts in the folder of the present project, resolved through StoredPath; an empty field
    // leaves the folder unset.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(StoredPath(current)).absolutePath();
    const QString chosen = CurrentFileDialogs().OpenFileName(this, QString(), folder, ConsoleTexts::ScriptFilter);
    // An empty result means that no file was chosen, and the field keeps its text.
    if (!chosen.isEmpty())
        m_project->setText(chosen);
}

// Sends with what the dialog holds now; a failure goes to the error log
// only, as the server's mails do.
void TTriggerEditForm::TestMail()
{
    // Checked before the cursor changes, so a port that is refused ends the test without leaving
    // the wait cursor on.
    CheckIntegerEdit(m_port);
    ErrorMailSettings settings;
    settings.Host = m_host->text();
    ReadInteger(m_port->text(), &settings.Port);
    settings.UserName = m_userName->text();
    settings.Password = m_password->text();
    settings.SendTo = m_sendTo->text();
    settings.Authenticate = m_authenticate->isChecked();
    settings.TLS = TJuxtornTrigger::TUseTLS(qMax(0, m_tls->currentIndex()));
    // Override cursors form a stack, so this call needs the matching restore after sending.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SendErrorMail(settings, ConsoleTexts::TestMailBody, m_name->text());
    QGuiApplication::restoreOverrideCursor();
}
