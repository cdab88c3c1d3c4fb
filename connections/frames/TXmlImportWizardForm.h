#pragma once

#include "connections/TXmlField.h"
#include "connections/frames/TWizardForm.h"
#include "connections/frames/XmlFormatSettings.h"
#include "platform/xml/XmlDocument.h"

#include <QList>

class QCheckBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class XmlFieldGridDelegate;

// The two-step wizard that turns one XML file into a table of the XML-file
// kind: on the first page the user picks the record node in the tree of the
// document's elements and whether attributes and nested elements become
// columns; on the second the columns are listed with their types and
// sizes, and "Advanced settings" holds the file's number, date and Boolean
// texts.
class TXmlImportWizardForm : public TWizardForm
{
    Q_OBJECT

public:
    struct Column
    {
        QString Name;
        TXmlDataType DataType = xdtString;
        quint16 Size = 0;
    };

    explicit TXmlImportWizardForm(QWidget *parent = nullptr);

    // Loads the file and shows its elements as a tree; raises the document
    // model's message for a file that is not well-formed.
    void SetFileName(const QString &FileName);
    // "/" + name of the selected element and of each of its ancestors,
    // outermost first; empty without a selection.
    QString GetRecord() const;
    // The same without the selected element: empty for a top-level one.
    QString GetRoot() const;
    const XmlDocument &GetXML() const { return m_document; }

    bool AttributesAsFields() const;
    bool ExpandNodeAsFields() const;
    const XmlFormatSettings &Formats() const { return m_formats; }
    // The rows of the column grid.
    QList<Column> Columns() const;

    // Opens the advanced settings filled from the current ones; OK takes
    // them back.
    void EditAdvancedSettings();

protected:
    void AfterPageChange(int FromPage, int ToPage, bool Forward) override;
    void Finish() override;

private:
    void AddTreeNodes(const XmlNode &Parent, QTreeWidgetItem *Into);
    void FillColumns();
    void AddColumnsOf(const XmlNode &Node);
    void AddColumn(const QString &Name);
    void EditColumnOfFocusedRow(int Column);

    XmlDocument m_document;
    QTreeWidget *m_tree;
    QCheckBox *m_attributesAsFields;
    QCheckBox *m_expandNodeAsFields;
    QTableWidget *m_grid;
    XmlFieldGridDelegate *m_delegate;
    XmlFormatSettings m_formats;
};
