/*
 * Builds the editors of the FTP actions from two shared parts, a details page of path fields with
 * browse buttons and a connection page. Download, upload and delete derive from TEditorFormFtp and
 * differ in their fields and in whether a button browses the remote or the local side. The files
 * iterator's editor uses the same helpers but stands apart, as its path belongs to the Directory
 * property. The Bindings overrides tie controls to properties by name, and both base editors call
 * CopyFtpSettings for a new action.
 */
#include "designer/editors/TEditorFormFtp.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/editors/EditorTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The details page with its section heading and a grid for the fields.
QWidget *DetailsPage(QWidget *page, const QString &section)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(section), page));
    // The grid must stay the second item of the layout, after the heading, because PathField
    // fetches it with itemAt(1).
    layout->addLayout(new QGridLayout);
    layout->addStretch();
    return page;
}

QLineEdit *PathField(QWidget *page, const QString &name, const QString &label, const QString &buttonName,
                     const std::function<void()> &browse)
{
    auto *grid = static_cast<QGridLayout *>(page->layout()->itemAt(1)->layout());
    // An empty QGridLayout already reports one row, so the first field goes to row 1 and the next
    // to row 2; the unused row 0 takes no height.
    const int row = grid->rowCount();
    auto *field = new QLineEdit(page);
    field->setObjectName(name);
    auto *button = new QPushButton(EditorTexts::Browse, page);
    button->setObjectName(buttonName);
    grid->addWidget(new QLabel(label, page), row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(button, row, 2);
    // The callback is captured by value, since the reference parameter is gone by the time of a
    // click. With the page as context object, the connection ends when the page is destroyed.
    QObject::connect(button, &QPushButton::clicked, page, [browse] {
        // A browse that fails (the port box, the connection) tells the user
        // and changes nothing.
        try {
            browse();
        } catch (const Exception &e) {
            // Handled inside the slot because Qt does not support exceptions that leave one.
            ErrorMsg(e.message());
        }
    });
    return field;
}

} // namespace

TEditorFormFtp::TEditorFormFtp(QWidget *parent)
    : TActionEditFrame(parent)
{
    // Set in the base constructor, so the page and its grid exist when the derived constructors
    // call AddPathField.
    m_details = DetailsPage(AddPage(QStringLiteral("tabDetails"), EditorTexts::TabDetails), EditorTexts::SectionFile);
    Connection = std::make_unique<FtpConnectionPage>(AddPage(QStringLiteral("tabConnection"), EditorTexts::TabConnection));
}

QLineEdit *TEditorFormFtp::AddPathField(const QString &name, const QString &label, const QString &buttonName,
                                        const std::function<void()> &browse)
{
    return PathField(m_details, name, label, buttonName, browse);
}

void TEditorFormFtp::BrowseRemote(QLineEdit *field)
{
    BrowseRemoteInto(*Connection, field, this);
}

void TEditorFormFtp::BrowseLocal(QLineEdit *field)
{
    BrowseLocalInto(field, this);
}

EditorBindings TEditorFormFtp::Bindings() const
{
    // Both path rows are bound here, so download and upload need no override; delete takes one row
    // out again.
    return TActionEditFrame::Bindings() + FtpConnectionPage::Bindings()
           + EditorBindings{
               {QStringLiteral("eSource"), QStringLiteral("Source"), EditorBinding::Text, true},
               {QStringLiteral("eDestination"), QStringLiteral("Destination"), EditorBinding::Text, true},
           };
}

void TEditorFormFtp::SetNewActionDefaults()
{
    // The base defaults come first, so that they cannot overwrite settings copied from another
    // action.
    TActionEditFrame::SetNewActionDefaults();
    CopyFtpSettings(Action, this);
}

TEditorFormFtpDownload::TEditorFormFtpDownload(QWidget *parent)
    : TEditorFormFtp(parent)
{
    // The lambda captures this and reads eSource when clicked. Capturing the pointer itself would
    // store null, as the field is assigned only after AddPathField returns.
    eSource = AddPathField(QStringLiteral("eSource"), EditorTexts::LabelRemote, QStringLiteral("btnRemote"),
                           [this] { BrowseRemote(eSource); });
    eDestination = AddPathField(QStringLiteral("eDestination"), EditorTexts::LabelDestination,
                                QStringLiteral("btnDestination"), [this] { BrowseLocal(eDestination); });
}

TEditorFormFtpUpload::TEditorFormFtpUpload(QWidget *parent)
    : TEditorFormFtp(parent)
{
    // The mirror image of the download: the source is browsed locally and the destination on the
    // server.
    eSource = AddPathField(QStringLiteral("eSource"), EditorTexts::LabelSource, QStringLiteral("btnSource"),
                           [this] { BrowseLocal(eSource); });
    eDestination = AddPathField(QStringLiteral("eDestination"), EditorTexts::LabelRemote,
                                QStringLiteral("btnDestination"), [this] { BrowseRemote(eDestination); });
}

TEditorFormFtpDelete::TEditorFormFtpDelete(QWidget *parent)
    : TEditorFormFtp(parent)
{
    // No destination field is added, so eDestination stays null in this editor.
    eSource = AddPathField(QStringLiteral("eSource"), EditorTexts::LabelRemote, QStringLiteral("btnRemote"),
                           [this] { BrowseRemote(eSource); });
}

EditorBindings TEditorFormFtpDelete::Bindings() const
{
    EditorBindings rows = TEditorFormFtp::Bindings();
    // Drops the row inherited from the base, because there is no eDestination control for it to
    // refer to. The match is on the property name, so it must be spelled as in the base.
    rows.removeIf([](const EditorBinding &row) { return row.Property == u"Destination"; });
    return rows;
}

TEditorFormFtpFiles::TEditorFormFtpFiles(QWidget *parent)
    : TActionEditFrame(parent)
{
    QWidget *details = DetailsPage(AddPage(QStringLiteral("tabDetails"), EditorTexts::TabDetails),
                                   EditorTexts::SectionFiles);
    Connection = std::make_unique<FtpConnectionPage>(AddPage(QStringLiteral("tabConnection"), EditorTexts::TabConnection));
    // Connection is dereferenced only on a click, so the button uses the connection page as filled
    // in at that moment.
    eSource = PathField(details, QStringLiteral("eSource"), EditorTexts::LabelSource, QStringLiteral("btnRemote"),
                        [this] { BrowseRemoteInto(*Connection, eSource, this); });
}

EditorBindings TEditorFormFtpFiles::Bindings() const
{
    // The control is named eSource as in the other FTP editors, but here it edits Directory.
    return TActionEditFrame::Bindings() + FtpConnectionPage::Bindings()
           + EditorBindings{{QStringLiteral("eSource"), QStringLiteral("Directory"), EditorBinding::Text, true}};
}

void TEditorFormFtpFiles::SetNewActionDefaults()
{
    TActionEditFrame::SetNewActionDefaults();
    CopyFtpSettings(Action, this);
}
