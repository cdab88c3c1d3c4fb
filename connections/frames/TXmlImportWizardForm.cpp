/*
 * Lets the user pick a record element in the tree of an XML file and then edit the list of columns
 * derived from it. SetFileName loads the document and fills the tree; entering the second page
 * looks the selected path up in m_document and rebuilds the grid. From then on the grid items are
 * the only store of names, types and sizes, and Columns reads them back. Finish therefore has to
 * end an open cell edit before the dialog closes.
 */
#include "connections/frames/TXmlImportWizardForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/XmlPath.h"
#include "connections/frames/TXmlImportWizardAdvancedForm.h"
#include "connections/frames/XmlFieldGridDelegate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int NameColumn = 0;
constexpr quint16 DefaultSize = 50;

} // namespace

TXmlImportWizardForm::TXmlImportWizardForm(QWidget *parent)
    : TWizardForm(parent)
    , m_tree(new QTreeWidget(StartPage()))
    , m_attributesAsFields(new QCheckBox(ConnectionTexts::XmlWizardAttributesAsFields, StartPage()))
    , m_expandNodeAsFields(new QCheckBox(ConnectionTexts::XmlWizardExpandNodeAsFields, StartPage()))
    , m_grid(nullptr)
    , m_delegate(nullptr)
{
    setWindowTitle(ConnectionTexts::XmlWizardCaption);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_attributesAsFields->setObjectName(QStringLiteral("cbAttributesAsFields"));
    m_expandNodeAsFields->setObjectName(QStringLiteral("cbExpandNodeAsFields"));
    auto *first = new QVBoxLayout(StartPage());
    first->addWidget(m_tree, 1);
    first->addWidget(m_attributesAsFields);
    first->addWidget(m_expandNodeAsFields);

    // The grid's parent is this page, which is why m_grid starts as null and is created only now.
    QWidget *fields = AddPage(QStringLiteral("tabFields"));
    m_grid = new QTableWidget(0, 3, fields);
    m_grid->setObjectName(QStringLiteral("eList2"));
    m_grid->setHorizontalHeaderLabels({ConnectionTexts::XmlWizardColumn, ConnectionTexts::XmlWizardDataType,
                                       ConnectionTexts::XmlWizardSize});
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_delegate = new XmlFieldGridDelegate(m_grid);
    // The view does not take ownership of a delegate. The pointer is also kept for Finish.
    m_grid->setItemDelegate(m_delegate);
    // A click on a header opens an editor in that column, not a sort.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TXmlImportWizardForm::EditColumnOfFocusedRow);
    auto *advanced = new QPushButton(ConnectionTexts::XmlWizardAdvanced, fields);
    advanced->setObjectName(QStringLiteral("btnAdvanced"));
    advanced->setAutoDefault(false);
    connect(advanced, &QPushButton::clicked, this, &TXmlImportWizardForm::EditAdvancedSettings);
    auto *second = new QVBoxLayout(fields);
    second->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(advanced);
    buttons->addStretch();
    second->addLayout(buttons);
    resize(520, 440);
}

void TXmlImportWizardForm::SetFileName(const QString &FileName)
{
    // Cleared before loading, so a failed load leaves an empty tree and not the elements of the
    // former file.
    m_tree->clear();
    m_document.LoadFromFile(FileName);
    AddTreeNodes(m_document.Top(), nullptr);
}

// Only elements can hold records, so the tree lists elements.
void TXmlImportWizardForm::AddTreeNodes(const XmlNode &Parent, QTreeWidgetItem *Into)
{
    for (XmlNode child = Parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() != XmlNode::Element)
            continue;
        // A null Into marks the top level, whose items belong to the tree widget itself.
        auto *item = Into ? new QTreeWidgetItem(Into) : new QTreeWidgetItem(m_tree);
        item->setText(0, child.Name());
        AddTreeNodes(child, item);
    }
}

// Walks from the selected item up to the top and puts each name in front. With book selected under
// catalog, the path grows from "/book" to "/catalog/book". Without a selection it is empty. Only
// names go in, so siblings of the same name give the same path.
QString TXmlImportWizardForm::GetRecord() const
{
    QString path;
    for (const QTreeWidgetItem *item = m_tree->currentItem(); item; item = item->parent())
        path.prepend(u'/' + item->text(0));
    return path;
}

// The path of the record's parent: "/catalog" for "/catalog/book". It is empty when nothing or a
// top-level element is selected.
QString TXmlImportWizardForm::GetRoot() const
{
    QString path;
    const QTreeWidgetItem *selected = m_tree->currentItem();
    for (const QTreeWidgetItem *item = selected ? selected->parent() : nullptr; item; item = item->parent())
        path.prepend(u'/' + item->text(0));
    return path;
}

bool TXmlImportWizardForm::AttributesAsFields() const
{
    return m_attributesAsFields->isChecked();
}

bool TXmlImportWizardForm::ExpandNodeAsFields() const
{
    return m_expandNodeAsFields->isChecked();
}

void TXmlImportWizardForm::AfterPageChange(int, int ToPage, bool)
{
    if (ToPage == 1) {
        SetInfo(ConnectionTexts::XmlWizardChooseRecord);
    } else if (ToPage == 2) {
        SetInfo(ConnectionTexts::XmlWizardDefineFields);
        // Runs on each entry to the page, since the record or the check boxes may have changed.
        // Types and sizes edited earlier are replaced by the defaults.
        FillColumns();
    }
}

void TXmlImportWizardForm::FillColumns()
{
    // Emptied before the early returns, so a missing record shows no columns instead of old ones.
    m_grid->setRowCount(0);
    const QString record = GetRecord();
    if (record.isEmpty())
        return;
    const XmlNode node = FindXmlPath(m_document, record);
    if (node.IsNull())
        return;
    AddColumnsOf(node);
    // Attributes come after the elements, so an attribute with the name of a listed element adds
    // no row.
    if (m_attributesAsFields->isChecked()) {
        for (const auto &attribute : node.Attributes())
            AddColumn(attribute.first);
    }
}

// Takes text elements as columns and, if the box is checked, goes down into the others. For a
// record with title and an author holding first and last, that gives title, first, last;
// unchecked, it gives title alone. Nested names get no prefix, so a repeated one is dropped by
// AddColumn.
void TXmlImportWizardForm::AddColumnsOf(const XmlNode &Node)
{
    for (XmlNode child = Node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() != XmlNode::Element)
            continue;
        if (HoldsOnlyText(child))
            AddColumn(child.Name());
        else if (m_expandNodeAsFields->isChecked())
            AddColumnsOf(child);
    }
}

// A name is listed once: the table fills only the first column of a name.
void TXmlImportWizardForm::AddColumn(const QString &Name)
{
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Case is ignored: after "id", a later "ID" is skipped.
        if (m_grid->item(row, NameColumn)->text().compare(Name, Qt::CaseInsensitive) == 0)
            return;
    }
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto *name = new QTableWidgetItem(Name);
    // The name ties the column to its element or attribute in the file, so only type and size can
    // be edited.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    auto *type = new QTableWidgetItem(ConnectionTexts::XmlWizardTypeNames.at(xdtString));
    // Columns reads the type from this role and not from the shown text, so both must be set
    // together.
    type->setData(XmlFieldGridDelegate::TypeIndexRole, int(xdtString));
    m_grid->setItem(row, NameColumn, name);
    m_grid->setItem(row, XmlFieldGridDelegate::TypeColumn, type);
    m_grid->setItem(row, XmlFieldGridDelegate::SizeColumn, new QTableWidgetItem(QString::number(DefaultSize)));
}

void TXmlImportWizardForm::EditColumnOfFocusedRow(int Column)
{
    if (Column != XmlFieldGridDelegate::TypeColumn && Column != XmlFieldGridDelegate::SizeColumn)
        return;
    if (m_grid->rowCount() == 0)
        return;
    // currentRow() is -1 while no cell is current; the first row is used then.
    const int row = m_grid->currentRow() < 0 ? 0 : m_grid->currentRow();
    m_grid->setCurrentCell(row, Column);
    m_grid->editItem(m_grid->item(row, Column));
}

QList<TXmlImportWizardForm::Column> TXmlImportWizardForm::Columns() const
{
    QList<Column> columns;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        Column column;
        column.Name = m_grid->item(row, NameColumn)->text();
        // The stored number is cast without a check, so whatever writes this role must store a
        // valid TXmlDataType.
        column.DataType = TXmlDataType(m_grid->item(row, XmlFieldGridDelegate::TypeColumn)
                                           ->data(XmlFieldGridDelegate::TypeIndexRole)
                                           .toInt());
        // toUShort gives 0 for text that is no number or exceeds 65535, so "70000" becomes 0.
        column.Size = m_grid->item(row, XmlFieldGridDelegate::SizeColumn)->text().toUShort();
        columns.append(column);
    }
    return columns;
}

void TXmlImportWizardForm::EditAdvancedSettings()
{
    TXmlImportWizardAdvancedForm dialog(this);
    dialog.SetSettings(m_formats);
    // The settings are replaced as a whole on OK; Cancel leaves m_formats untouched.
    if (dialog.exec() == QDialog::Accepted)
        m_formats = dialog.Settings();
}

void TXmlImportWizardForm::Finish()
{
    // Must come before the base accepts the dialog: Columns reads the grid items, and text still
    // in an open editor is not in them yet.
    m_delegate->EndEdit();
    TWizardForm::Finish();
}
