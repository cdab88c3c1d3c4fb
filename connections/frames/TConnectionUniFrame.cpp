/*
 * Builds one settings form for several database kinds from a Layout, which lists the rows to show
 * and their defaults. AddRow turns each row into widgets and files the editing widget in
 * m_controls under its setting name; after that, reading, writing, enabling and browsing find
 * widgets by that name alone. A setting the layout leaves out has no entry, and the code treats
 * the missing widget as nothing to do. RegisterServerKindFrames ties a layout to each connection
 * class, and the factory builds the frame from it on request.
 */
#include "connections/frames/TConnectionUniFrame.h"

#include "connections/TConnectionInterbase.h"
#include "connections/TConnectionMSSQL.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionOracle.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "connections/TConnectionUni.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Exception.h"
#include "core/support/MsgBoxTypes.h"
#include "core/support/Notifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <exception>

namespace {

// A list that asks to be filled each time it opens.
class TDatabaseComboBox : public QComboBox
{
public:
    TDatabaseComboBox(TConnectionUniFrame *frame)
        : QComboBox(frame)
        , m_frame(frame)
    {
        setEditable(true);
    }

    // The names are fetched before the base class opens the popup, so it shows the new list. The
    // call waits for the server, and a failure still opens the popup, with an empty list.
    void showPopup() override
    {
        m_frame->FillDatabaseList();
        QComboBox::showPopup();
    }

private:
    TConnectionUniFrame *m_frame;
};

// These names are used both to file a widget and to find it again; a spelling that differed would
// silently find nothing.
const QString settingAuthentication = QStringLiteral("Authentication");
const QString settingSavePassword = QStringLiteral("SavePassword");

} // namespace

// Connection must not be null, as its flags are read here. The rows are made first because the
// later steps look their widgets up in m_controls.
TConnectionUniFrame::TConnectionUniFrame(TConnection *Connection, const Layout &layout,
                                         QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_form(new QFormLayout(this))
    , m_fileFilter(layout.fileFilter)
{
    for (Row row : layout.rows)
        AddRow(row);
    // Layouts without a port row find no widget here and skip the default.
    if (auto *port = qobject_cast<QLineEdit *>(m_controls.value(QStringLiteral("Port"))))
        port->setText(layout.defaultPort);
    // Needs both the layout's consent and the connection's flag. The member is kept because
    // SetControlValue must also hold the box checked later.
    m_savePasswordForced = layout.savePasswordForced && Connection->AlwaysSavePassword;
    if (m_savePasswordForced) {
        if (auto *save = qobject_cast<QCheckBox *>(m_controls.value(settingSavePassword))) {
            save->setChecked(true);
            save->setVisible(false);
        }
    }
    if (auto *list = qobject_cast<QComboBox *>(m_controls.value(settingAuthentication))) {
        connect(list, &QComboBox::currentIndexChanged, this, &TConnectionUniFrame::AuthenticationChanged);
        if (Connection->HideWindowsAuthentication) {
            // Index 1 is the SQL Server sign-in. Disabling the list also locks the choice, since
            // SetControlValue leaves a disabled list alone.
            list->setCurrentIndex(1);
            list->setEnabled(false);
        }
        // Called by hand because AddRow had already set index 1 before the signal was connected,
        // and setting the same index again sends no signal.
        AuthenticationChanged();
    }
}

// Files the control under its setting and adds it to the form. Without a label the control takes
// the whole row and m_labels gets no entry, as with the check boxes.
void TConnectionUniFrame::AddBound(const QString &setting, QLabel *label, QWidget *control)
{
    m_controls.insert(setting, control);
    if (label) {
        label->setBuddy(control);
        m_labels.insert(setting, label);
        m_form->addRow(label, control);
    } else {
        m_form->addRow(control);
    }
}

void TConnectionUniFrame::AddRow(Row row)
{
    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    auto edit = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    // Adds a path box and its browse button as one form row. It does not use AddBound because the
    // form needs the holder while m_controls needs the line edit: ControlValue could read nothing
    // from a plain QWidget.
    auto fileRow = [&](const QString &setting, QLabel *caption) {
        auto *box = edit("eDatabase");
        auto *browse = new QToolButton(this);
        browse->setObjectName(QStringLiteral("bBrowse"));
        browse->setText(QStringLiteral("..."));
        connect(browse, &QToolButton::clicked, this, &TConnectionUniFrame::BrowseFile);
        auto *holder = new QWidget(this);
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(box);
        line->addWidget(browse);
        m_controls.insert(setting, box);
        if (caption) {
            caption->setBuddy(box);
            m_form->addRow(caption, holder);
        } else {
            m_form->addRow(holder);
        }
    };
    switch (row) {
    // This row and rServer both bind "Server", so a layout should hold just one of them; a second
    // would replace the first in m_controls.
    case rHost:
        AddBound(QStringLiteral("Server"), label("&Host:"), edit("eHost"));
        break;
    case rServer:
        AddBound(QStringLiteral("Server"), label("&Server"), edit("eServer"));
        break;
    case rPort:
        AddBound(QStringLiteral("Port"), label("&Port:"), edit("ePort"));
        break;
    case rDatabaseList: {
        auto *list = new TDatabaseComboBox(this);
        list->setObjectName(QStringLiteral("cbDatabase"));
        AddBound(QStringLiteral("Database"), label("&Database:"), list);
        break;
    }
    case rDatabaseFile:
        fileRow(QStringLiteral("Database"), label("&Database:"));
        break;
    case rSQLiteFile:
        fileRow(QStringLiteral("Database"), nullptr);
        break;
    case rSchema:
        AddBound(QStringLiteral("Schema"), label("Schema:"), edit("eSchema"));
        break;
    case rAuthentication: {
        auto *list = new QComboBox(this);
        list->setObjectName(QStringLiteral("cbAuthentication"));
        list->addItems({QStringLiteral("Windows Authentication"),
                        QStringLiteral("SQL Server Authentication")});
        // Starts on the SQL Server sign-in, so the user name and password boxes begin enabled.
        list->setCurrentIndex(1);
        AddBound(settingAuthentication, label("&Authentication:"), list);
        break;
    }
    case rUserName:
        AddBound(QStringLiteral("UserName"), label("&Username:"), edit("eUserName"));
        break;
    case rPassword: {
        QLineEdit *box = edit("ePassword");
        box->setEchoMode(QLineEdit::Password);
        AddBound(QStringLiteral("Password"), label("&Password:"), box);
        break;
    }
    case rSavePassword: {
        auto *box = new QCheckBox(QStringLiteral("Save password"), this);
        box->setObjectName(QStringLiteral("cbSavePassword"));
        AddBound(settingSavePassword, nullptr, box);
        break;
    }
    case rForceCreate: {
        auto *box = new QCheckBox(QStringLiteral("Create database file if it does not exists"), this);
        box->setObjectName(QStringLiteral("cbForceCreate"));
        AddBound(QStringLiteral("ForceCreate"), nullptr, box);
        break;
    }
    }
}

// The widget's type decides the kind of value: text for a line edit, a bool for a check box, the
// typed text for an editable list and the index for a fixed one. Authentication therefore reads as
// 0 for Windows and 1 for SQL Server. An unknown setting gives an invalid QVariant.
QVariant TConnectionUniFrame::ControlValue(const QString &Setting) const
{
    QWidget *control = m_controls.value(Setting);
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text();
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->isEditable() ? QVariant(list->currentText()) : QVariant(list->currentIndex());
    return QVariant();
}

void TConnectionUniFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    // A forced "Save password" box stays checked even when the value is false, so loading a
    // connection cannot undo the constructor's choice.
    QWidget *control = m_controls.value(Setting);
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setText(Value.toString());
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        box->setChecked(Value.toBool() || (Setting == settingSavePassword && m_savePasswordForced));
    else if (auto *list = qobject_cast<QComboBox *>(control)) {
        // An editable list takes the text as it is, whether or not the name is among its items. A
        // fixed list takes an index, unless it was disabled to lock the choice.
        if (list->isEditable())
            list->setEditText(Value.toString());
        else if (list->isEnabled())
            list->setCurrentIndex(Value.toInt());
    }
}

// Windows sign-in needs no user name or password.
void TConnectionUniFrame::AuthenticationChanged()
{
    const bool server = ControlValue(settingAuthentication).toInt() == 1;
    for (const QString &setting : {QStringLiteral("UserName"), QStringLiteral("Password"),
                                   settingSavePassword}) {
        if (QWidget *control = m_controls.value(setting))
            control->setEnabled(server);
        // "Save password" has no label of its own, so the lookup gives null for it.
        if (QLabel *label = m_labels.value(setting))
            label->setEnabled(server);
    }
}

void TConnectionUniFrame::FillDatabaseList()
{
    // Does nothing unless the form has a database list and the connection is one of the server
    // kinds.
    auto *list = qobject_cast<QComboBox *>(m_controls.value(QStringLiteral("Database")));
    auto *connection = qobject_cast<TConnectionUni *>(Connection());
    if (!list || !connection)
        return;
    // Saved first because clear() on an editable list also wipes the edit text.
    const QString typed = list->currentText();
    list->clear();
    QStringList names;
    try {
        connection->SetValues(this);
        connection->Open();
        // Once Open has succeeded the connection has to be closed on both paths. The inner handler
        // closes it when reading the names fails, then passes the error on to the handlers below,
        // where EAbort stays silent and other standard exceptions are shown.
        try {
            names = connection->GetDatabaseNames();
        } catch (...) {
            connection->Close();
            throw;
        }
        connection->Close();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        CurrentNotifier()->ShowMessage(QString::fromUtf8(e.what()), QString(), mbbOK, mbiError);
    }
    list->addItems(names);
    // Filling an empty list selects its first item, so the user's own text is put back last.
    list->setEditText(typed);
}

void TConnectionUniFrame::BrowseFile()
{
    // Finds a box just in the layouts with a file row; where "Database" is a list the cast gives
    // null.
    auto *box = qobject_cast<QLineEdit *>(m_controls.value(QStringLiteral("Database")));
    if (!box)
        return;
    const QString file = CurrentFileDialogs().OpenFileName(this, QString(), box->text(), m_fileFilter);
    // An empty name means no file was chosen, and the box keeps its text.
    if (!file.isEmpty())
        box->setText(file);
}

namespace {

template<class TKind>
void RegisterLayout(const TConnectionUniFrame::Layout &layout)
{
    // The class name from the meta object is the key of the registration. The lambda copies the
    // layout, because the reference points to a temporary that is gone by the time a frame is
    // made.
    ConnectionFrameFactory::registerFrame(
        QString::fromLatin1(TKind::staticMetaObject.className()),
        [layout](TConnection *connection) -> IConnectionFrame * {
            return new TConnectionUniFrame(connection, layout);
        });
}

} // namespace

void RegisterServerKindFrames()
{
    using F = TConnectionUniFrame;
    // The shared sign-in rows are appended to each server layout, so they come last in the form.
    // SQLite does without them.
    const QList<F::Row> signIn{F::rUserName, F::rPassword, F::rSavePassword};
    RegisterLayout<TConnectionMSSQL>(
        {QList<F::Row>{F::rHost, F::rDatabaseList, F::rAuthentication} + signIn, QString(), QString(), true});
    RegisterLayout<TConnectionPostgre>(
        {QList<F::Row>{F::rHost, F::rPort, F::rDatabaseList, F::rSchema} + signIn,
         QStringLiteral("5432"), QString(), true});
    RegisterLayout<TConnectionMySQL>(
        {QList<F::Row>{F::rHost, F::rPort, F::rDatabaseList} + signIn, QStringLiteral("3306"), QString(), true});
    RegisterLayout<TConnectionOracle>({QList<F::Row>{F::rServer} + signIn, QString(), QString(), true});
    RegisterLayout<TConnectionSQLite>(
        {{F::rSQLiteFile, F::rForceCreate}, QString(),
         QStringLiteral("Database Files (*.db);;All Files (*.*)"), false});
    // The last value is false, so "Save password" stays visible and free to change here even when
    // the connection has AlwaysSavePassword set.
    RegisterLayout<TConnectionInterbase>(
        {QList<F::Row>{F::rHost, F::rDatabaseFile} + signIn, QString(),
         QStringLiteral("Firebird/Interbase Database Files (*.fdb *.gdb);;All Files (*.*)"), false});
}
