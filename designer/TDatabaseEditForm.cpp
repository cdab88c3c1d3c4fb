/*
 * Lets the user name a database, pick a connection kind and fill in that kind's settings frame,
 * and closes with OK only after the connection has opened. Choosing a kind makes CreateFrame build
 * a fresh connection and its frame, replacing the previous pair. The settings travel from the
 * frame into the dialog's own connection just before it opens; in edit mode they are first copied
 * the other way from the database's connection, which stays untouched. The frame refers to the
 * connection, so it has to be deleted first wherever the two are dropped.
 */
#include "designer/TDatabaseEditForm.h"

#include "connections/ConnectionRegistry.h"
#include "connections/IConnectionFrame.h"
#include "connections/TConnection.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/ConnectionSettingsCopy.h"
#include "designer/DesignerTexts.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/WaitCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

TDatabaseEditForm::TDatabaseEditForm(TJuxtornScript *Script, QWidget *parent)
    : QDialog(parent)
    , m_script(Script)
{
    setWindowTitle(DesignerTexts::AddDatabaseCaption);
    eName = new QLineEdit(this);
    eName->setObjectName(QStringLiteral("eName"));
    eConnectionType = new QComboBox(this);
    eConnectionType->setObjectName(QStringLiteral("eConnectionType"));
    eComment = new QLineEdit(this);
    eComment->setObjectName(QStringLiteral("eComment"));

    // The kinds sorted by class name; each shows its display name.
    QStringList classNames = ConnectionClassNames();
    std::sort(classNames.begin(), classNames.end());
    // The display name is what the user sees; the class name goes along as item data, which
    // ConnectionClassName and findData use.
    for (const QString &className : std::as_const(classNames))
        eConnectionType->addItem(ConnectionNameOf(className), className);
    // Adding the first item selects it, so the choice is cleared again. The change signal is not
    // connected yet, and no frame is built here.
    eConnectionType->setCurrentIndex(-1);

    pnlFrame = new QWidget(this);
    pnlFrame->setObjectName(QStringLiteral("pnlFrame"));
    auto *frameLayout = new QVBoxLayout(pnlFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    btnTest = new QPushButton(DesignerTexts::ButtonTestConnection, this);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    // Push buttons in a dialog are auto-default; without this a focused Test button would take the
    // Enter key from OK.
    btnTest->setAutoDefault(false);
    btnOK = new QPushButton(DesignerTexts::ButtonOK, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(DesignerTexts::ButtonCancel, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label(DesignerTexts::LabelDatabaseName, eName), eName);
    form->addRow(label(DesignerTexts::LabelConnectionType, eConnectionType), eConnectionType);
    form->addRow(label(DesignerTexts::LabelComment, eComment), eComment);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTest);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(pnlFrame, 1);
    layout->addLayout(buttons);
    resize(480, 460);

    connect(eConnectionType, &QComboBox::currentIndexChanged, this,
            [this] { RunCommand([this] { CreateFrame(nullptr); }); });
    connect(btnTest, &QPushButton::clicked, this, [this] { RunCommand([this] { TestClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunCommand([this] { OkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDatabaseEditForm::~TDatabaseEditForm()
{
    // The frame refers to the connection: it goes first.
    DropFrame();
}

// Call it after construction and before the dialog is shown. The name stays fixed from here on,
// which is why OkClick skips the duplicate check in this mode.
void TDatabaseEditForm::SetEditMode(const TJuxScriptDatabase &Database)
{
    m_editMode = true;
    setWindowTitle(DesignerTexts::EditDatabaseCaption);
    eName->setText(Database.DatabaseName());
    eName->setEnabled(false);
    QPalette palette = eName->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    eName->setPalette(palette);
    {
        // With the signal blocked, selecting the kind does not build an empty frame that the call
        // below would replace at once. An unknown kind gives index -1 and therefore no frame.
        const QSignalBlocker quiet(eConnectionType);
        eConnectionType->setCurrentIndex(eConnectionType->findData(Database.ConnectionType()));
    }
    // If the database has no connection of this type the cast gives null, and the frame opens with
    // its initial values.
    CreateFrame(qobject_cast<const TConnection *>(Database.Connection()));
    eComment->setText(Database.Comment());
}

QString TDatabaseEditForm::ConnectionClassName() const
{
    return eConnectionType->currentData().toString();
}

void TDatabaseEditForm::SelectConnectionClass(const QString &ClassName)
{
    // A changed index fires the signal that builds the frame; selecting the current kind again
    // changes nothing, and an unknown class clears the choice.
    eConnectionType->setCurrentIndex(eConnectionType->findData(ClassName));
}

void TDatabaseEditForm::DropFrame()
{
    // The widget may be a settings frame or the error panel, and deleting null is harmless. The
    // frame pointer is cleared along with it, as it is not deleted separately.
    delete m_frameWidget;
    m_frameWidget = nullptr;
    m_frame = nullptr;
}

void TDatabaseEditForm::CreateFrame(const TConnection *Source)
{
    DropFrame();
    // From here until a frame is made there is no connection, so on every early return Test and OK
    // ask for a connection type.
    m_connection.reset();
    const QString className = ConnectionClassName();
    if (className.isEmpty())
        return;
    try {
        // The connection gets a callback that passes its texts through the script's ModifyString;
        // without a script they stay unchanged. It captures this dialog, which owns the
        // connection.
        m_connection.reset(CreateConnection(className, [this](QString &text) {
            if (m_script)
                m_script->ModifyString(text);
        }));
        // The user decides whether the script keeps the password; the
        // desktop-account sign-in is offered as the kind's frame sees fit.
        m_connection->AlwaysSavePassword = false;
        m_connection->HideWindowsAuthentication = false;
        m_frame = m_connection->CreateEditFrame();
    } catch (const Exception &error) {
        // A failure to create the connection or its frame becomes a message in the frame's place,
        // and the half-made connection is dropped.
        m_connection.reset();
        ShowFrameError(error.message());
        return;
    }
    if (!m_frame) {
        m_connection.reset();
        return;
    }
    m_frameWidget = m_frame->Widget();
    m_frameWidget->setParent(pnlFrame);
    m_frameWidget->setFont(font());
    pnlFrame->layout()->addWidget(m_frameWidget);
    if (Source) {
        // The settings go into the dialog's own connection first, and GetValues then shows them in
        // the frame, so cancelling leaves the source as it was.
        CopyConnectionSettings(*m_connection, *Source);
        m_connection->GetValues(m_frame);
    }
    AttachEditorPopups(m_frameWidget);
}

void TDatabaseEditForm::ShowFrameError(const QString &message)
{
    auto *blank = new QWidget(pnlFrame);
    blank->setObjectName(QStringLiteral("pnlFrameError"));
    auto *text = new QLabel(message, blank);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(blank);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(text);
    pnlFrame->layout()->addWidget(blank);
    // Stored as the frame widget so that DropFrame removes the message when another kind is
    // chosen; m_frame stays null.
    m_frameWidget = blank;
}

void TDatabaseEditForm::AttachEditorPopups(QWidget *frame)
{
    TDataModuleDesigner &popup = GetEditorsPopup();
    for (QLineEdit *box : frame->findChildren<QLineEdit *>()) {
        // The text box inside a combo box is reached through the combo box.
        if (!qobject_cast<QComboBox *>(box->parentWidget()))
            popup.Attach(box);
    }
    for (QPlainTextEdit *box : frame->findChildren<QPlainTextEdit *>())
        popup.Attach(box);
    // QTextEdit and QPlainTextEdit are unrelated classes, so the search above does not find these.
    for (QTextEdit *box : frame->findChildren<QTextEdit *>())
        popup.Attach(box);
    for (QComboBox *box : frame->findChildren<QComboBox *>()) {
        // A combo box that only offers a list has no text to edit and keeps its own context menu.
        if (box->isEditable())
            popup.Attach(box);
    }
}

// Needs a connection, which both callers check first. Failures end in AbortMsg, so a normal return
// means the connection is open.
void TDatabaseEditForm::OpenConnection(bool ShowSuccess)
{
    try {
        // An open connection is not opened a second time, so OK right after a successful test does
        // not connect again.
        if (!m_connection->Active()) {
            m_connection->SetValues(m_frame);
            // The wait cursor object lives only for the Open call; it is destroyed before a
            // handler below shows its message.
            const WaitCursor wait;
            m_connection->Open();
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &error) {
        AbortMsg(error.message());
    } catch (const std::exception &error) {
        AbortMsg(QString::fromLocal8Bit(error.what()));
    }
    if (ShowSuccess)
        InfoMsg(DesignerTexts::TestConnectionSucceeded);
}

void TDatabaseEditForm::TestClick()
{
    if (!m_connection)
        AbortMsg(DesignerTexts::SelectConnectionType);
    // Closing first makes OpenConnection read the frame's current values and really connect, even
    // after an earlier successful test.
    m_connection->Close();
    OpenConnection(true);
}

// The checks run from cheap to slow, with the connection attempt last. Each failure leaves through
// an abort before accept(), so the dialog stays open with its input.
void TDatabaseEditForm::OkClick()
{
    CheckEmptyEdit(eName, DesignerTexts::EnterDatabaseName);
    // In edit mode the database would find itself under its own name, so only a new one is
    // checked.
    if (!m_editMode && m_script && m_script->Databases()->FindDatabase(eName->text(), false))
        AbortMsg(DesignerTexts::DatabaseExists);
    if (!m_connection)
        AbortMsg(DesignerTexts::SelectConnectionType);
    OpenConnection(false);
    accept();
}

void TDatabaseEditForm::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    // Without a script the list is left as the caller passed it.
    if (m_script)
        m_script->GetVariables(List, AType, WithSeparators);
}
