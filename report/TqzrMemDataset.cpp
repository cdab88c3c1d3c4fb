/*
 * Passes the report's dataset calls on to the text dataset inside a memory table. It keeps no
 * position or record state of its own: moving, editing and reading all act on that dataset's
 * current record. Operations reach it through Table(), so they need an assigned memory table,
 * while FillDataTree also works without one.
 */
#include "report/TqzrMemDataset.h"

#include "core/support/Exception.h"
#include "platform/data/TqzTxtDataset.h"
#include "report/FieldDisplayText.h"
#include "report/ReportTexts.h"
#include "report/TqzrMemTable.h"

TqzrMemDataset::TqzrMemDataset(QObject *owner)
    : TqzrDataset(owner)
{
}

// Looked up anew on each call: the guarded pointer turns null when the memory table is destroyed,
// which then gives this exception instead of a dangling access.
TqzTxtDataset *TqzrMemDataset::Table() const
{
    if (!FDataset)
        throw Exception(ReportTexts::DatasetNotAssigned.arg(objectName()));
    return FDataset->Table();
}

void TqzrMemDataset::Open()
{
    Table()->Open();
}

void TqzrMemDataset::Close()
{
    Table()->Close();
    Table()->EmptyTable();
}

void TqzrMemDataset::DoFirst() { Table()->First(); }
void TqzrMemDataset::DoLast() { Table()->Last(); }
void TqzrMemDataset::DoNext() { Table()->Next(); }
void TqzrMemDataset::DoPrior() { Table()->Prior(); }
void TqzrMemDataset::DoInsert() { Table()->Insert(); }
void TqzrMemDataset::DoEdit() { Table()->Edit(); }
void TqzrMemDataset::DoDelete() { Table()->Delete(); }
void TqzrMemDataset::DoPost() { Table()->Post(); }
void TqzrMemDataset::DoCancel() { Table()->Cancel(); }

void TqzrMemDataset::DoSort(const QString &KeyFields)
{
    QStringList fields;
    // "Name; City" becomes the two fields "Name" and "City": blanks around a name are trimmed, and
    // a doubled or trailing separator adds no field.
    for (const QString &field : KeyFields.split(u';', Qt::SkipEmptyParts))
        fields.append(field.trimmed());
    Table()->Sort(fields, false);
}

void TqzrMemDataset::DoSetValue(const QString &FieldName, const Variant &Value)
{
    Table()->FieldByName(FieldName)->SetValue(Value);
}

void TqzrMemDataset::DoSetFilter(const QString &Filter)
{
    TqzTxtDataset *table = Table();
    if (Filter.isEmpty()) {
        table->SetFiltered(false);
        return;
    }
    // The text is set before the filter is switched on, so an earlier text never becomes active in
    // between.
    table->SetFilter(Filter);
    table->SetFiltered(true);
}

bool TqzrMemDataset::LocateValues(const QString &KeyFields, const QList<Variant> &KeyValues)
{
    return Table()->Locate(KeyFields, KeyValues, loCaseInsensitive);
}

bool TqzrMemDataset::GetEof() { return Table()->Eof(); }
bool TqzrMemDataset::GetBof() { return Table()->Bof(); }

bool TqzrMemDataset::GetNullValue(const QString &FieldName)
{
    return Table()->FieldByName(FieldName)->IsNull();
}

Variant TqzrMemDataset::GetValue(const QString &FieldName)
{
    return Table()->FieldByName(FieldName)->Value();
}

QString TqzrMemDataset::GetDisplayText(const QString &FieldName, const QString &Mask)
{
    return FieldDisplayText(*Table()->FieldByName(FieldName), Mask, true);
}

void TqzrMemDataset::FillDataTree(std::vector<DataTreeNode> &Tree)
{
    DataTreeNode node{objectName(), 0, {}};
    // Without a table the dataset still appears in the tree, as a node with no children.
    if (FDataset) {
        for (const TTxtField &field : *FDataset->Fields())
            node.Children.push_back(DataTreeNode{field.FieldName(), 1, {}});
    }
    Tree.push_back(std::move(node));
}
