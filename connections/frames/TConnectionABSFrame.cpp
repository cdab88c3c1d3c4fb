/*
 * Shows a database file, a password and a save option, and exchanges their values with the caller
 * by setting name. ControlValue and SetControlValue compare the same names, so a new setting
 * belongs in both. Whether saving is forced is read from the connection once, in the constructor,
 * and still applies when values are set later.
 */
#include "connections/frames/TConnectionABSFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionABS.h"
#include "core/gui/FileDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// "Text|*.x|Other|*.*" as Qt's file dialogs take it: "Text;;Other".
QString dialogFilter(const QString &windowsFilter)
{
    // Descriptions and patterns alternate, so a step of two keeps parts 0 and 2 of
    // "Text|*.x|Other|*.*". Qt reads the patterns from the parentheses in each description, which
    // therefore has to contain them.
    const QStringList parts = windowsFilter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts.at(i));
    return names.join(QStringLiteral(";;"));
}

} // namespace

TConnectionABSFrame::TConnectionABSFrame(TConnection *Connection, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_databaseName(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_savePassword(new QCheckBox(ConnectionTexts::FrameSavePassword, this))
    , m_savePasswordForced(Connection->AlwaysSavePassword)
{
    auto *form = new QFormLayout(this);
    form->addRow(new QLabel(ConnectionTexts::FrameDatabase, this));

    m_databaseName->setObjectName(QStringLiteral("eDatabaseName"));
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("bBrowse"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &TConnectionABSFrame::BrowseFile);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_databaseName);
    fileRow->addWidget(browse);
    form->addRow(fileRow);

    m_password->setObjectName(QStringLiteral("ePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *passwordLabel = new QLabel(ConnectionTexts::FramePassword, this);
    // A label passed as a widget gets no buddy from the form layout, so its shortcut key needs
    // this link to reach the box.
    passwordLabel->setBuddy(m_password);
    form->addRow(passwordLabel, m_password);

    m_savePassword->setObjectName(QStringLiteral("cbSavePassword"));
    form->addRow(m_savePassword);
    // The hidden box keeps its check mark, so ControlValue still answers true for "SavePassword".
    if (m_savePasswordForced) {
        m_savePassword->setChecked(true);
        m_savePassword->setVisible(false);
    }
}

QVariant TConnectionABSFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("DatabaseName"))
        return m_databaseName->text();
    if (Setting == QLatin1String("Password"))
        return m_password->text();
    if (Setting == QLatin1String("SavePassword"))
        return m_savePassword->isChecked();
    // An invalid variant marks an unknown name, unlike the valid empty text of an empty box.
    return QVariant();
}

void TConnectionABSFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    // Unknown names are ignored. A false "SavePassword" cannot uncheck the box while saving is
    // forced.
    if (Setting == QLatin1String("DatabaseName"))
        m_databaseName->setText(Value.toString());
    else if (Setting == QLatin1String("Password"))
        m_password->setText(Value.toString());
    else if (Setting == QLatin1String("SavePassword"))
        m_savePassword->setChecked(Value.toBool() || m_savePasswordForced);
}

void TConnectionABSFrame::BrowseFile()
{
    const QString file = CurrentFileDialogs().OpenFileName(
        this, QString(), m_databaseName->text(), dialogFilter(ConnectionTexts::EmbeddedFileFilter));
    // An empty answer means no file was chosen, and the box keeps its text.
    if (!file.isEmpty())
        m_databaseName->setText(file);
}

void RegisterABSKindFrame()
{
    RegisterConnectionFrame<TConnectionABS, TConnectionABSFrame>();
}
